#pragma once
// Regions on the clipboard, with their functions, as a small XML text: the project file's own
// "region" elements under a root of their own, so that regions travel between pages, projects
// and running editors, and a user can read what was copied. Coordinates are picture pixels of
// the page they were copied from.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <regionesVistrel versionFormato="12.10" cantidad="1">
//       <region tipo="rect">
//           <coords>10, 20, 110, 60</coords>
//           <comando sector="Sala" codigo="5" pagina="" tipoComunicacion="wifi" btMacAddress=""/>
//       </region>
//   </regionesVistrel>
//
// "cantidad" is the number of regions, so a text cut short is noticed even when what is left
// still reads as XML.

#include "mapper/project/region.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vistrel {

/// Texts longer than this are not read (no copy of regions comes near it).
inline constexpr std::size_t MaxClipboardTextBytes = 16u << 20;
/// Nor more regions than this.
inline constexpr std::size_t MaxClipboardRegions = 100'000;

/// The clipboard text of these regions, in their order.
std::string RegionClipboardText(const std::vector<Region>& regions);

enum class ClipboardVerdict {
    Regions,  ///< regions to paste
    Foreign,  ///< some other text: not regions of this editor
    Damaged,  ///< meant to be regions, but cut short, edited or of an unknown version
};

struct ClipboardRegions {
    ClipboardVerdict verdict = ClipboardVerdict::Foreign;
    std::vector<Region> regions;  ///< only with ClipboardVerdict::Regions, never empty then
};

/// Reads a clipboard text. Nothing is guessed: every region must have readable coordinates and
/// a "comando" element, and their number must match "cantidad".
ClipboardRegions ReadRegionClipboardText(std::string_view text);

}  // namespace vistrel
