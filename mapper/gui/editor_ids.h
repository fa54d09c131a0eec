#pragma once
// Command identifiers of Vistrel's main window: menu items, tool-bar buttons and accelerators.
// They keep the program's historical numbers.

#include "mapper/editing/region_geometry.h"

#include <wx/defs.h>

#include <optional>

namespace vistrel::ids {

inline constexpr int kNewProject = 2788;
inline constexpr int kOpenProject = 2787;
inline constexpr int kSaveProject = 2794;
inline constexpr int kModifyProject = 2789;
inline constexpr int kTransfer = 2801;
inline constexpr int kExit = 105;

inline constexpr int kModeNormal = 2814;
inline constexpr int kModeAlignTop = 2805;
inline constexpr int kModeAlignBottom = 2806;
inline constexpr int kModeAlignLeft = 2807;
inline constexpr int kModeAlignRight = 2813;
inline constexpr int kModeEqualHeight = 2809;
inline constexpr int kModeEqualWidth = 2810;
inline constexpr int kModeEqualSize = 2812;

inline constexpr int kAddPage = 2797;
inline constexpr int kDeletePage = 2798;
inline constexpr int kEditPage = 2799;
/// Page i of the "Página" menu has this id plus i.
inline constexpr int kFirstPageItem = 10000;
inline constexpr int kLastPageItem = 29999;

inline constexpr int kHelp = 2816;
inline constexpr int kAbout = 104;

/// Region keys: arrows move, Ctrl+arrows grow, Ctrl+Shift+arrows shrink, Delete removes.
inline constexpr int kMoveLeft = 2771;
inline constexpr int kGrowLeft = 2772;
inline constexpr int kMoveRight = 2773;
inline constexpr int kGrowRight = 2774;
inline constexpr int kMoveUp = 2775;
inline constexpr int kGrowUp = 2776;
inline constexpr int kMoveDown = 2777;
inline constexpr int kGrowDown = 2778;
inline constexpr int kShrinkFromRight = 2780;
inline constexpr int kShrinkFromLeft = 2781;
inline constexpr int kShrinkFromBottom = 2782;
inline constexpr int kShrinkFromTop = 2783;
inline constexpr int kDeleteRegion = 2785;

inline constexpr int kToolBar = 138;

/// The modes in the order of the "Editar" menu, with their ids.
inline constexpr struct {
    EditMode mode;
    int id;
} kModes[] = {
    {EditMode::Normal, kModeNormal},           {EditMode::AlignTop, kModeAlignTop},
    {EditMode::AlignBottom, kModeAlignBottom}, {EditMode::AlignLeft, kModeAlignLeft},
    {EditMode::AlignRight, kModeAlignRight},   {EditMode::EqualHeight, kModeEqualHeight},
    {EditMode::EqualWidth, kModeEqualWidth},   {EditMode::EqualSize, kModeEqualSize},
};

inline int ModeId(EditMode mode)
{
    for (const auto& entry : kModes)
        if (entry.mode == mode)
            return entry.id;
    return kModeNormal;
}

inline std::optional<EditMode> ModeOfId(int id)
{
    for (const auto& entry : kModes)
        if (entry.id == id)
            return entry.mode;
    return std::nullopt;
}

}  // namespace vistrel::ids
