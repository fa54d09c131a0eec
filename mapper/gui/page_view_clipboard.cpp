// The page view's commands of the "Editar" menu that work on the selection as a whole: select
// all, copy, cut, paste and duplicate. Regions travel through the clipboard as the text of
// region_clipboard.h, in picture pixels, so they can go to another page or another project.
#include "mapper/editing/paste_placement.h"
#include "mapper/editing/region_clipboard.h"
#include "mapper/gui/clipboard_text.h"
#include "mapper/gui/page_view.h"

#include <algorithm>

namespace vistrel {
namespace {

// Pasted regions that would hide others move by this many view pixels, so the step shows
// whatever the scale.
constexpr double PasteStepViewPixels = 10;

const char* const NothingSelected = "No hay regiones seleccionadas";
const char* const ClipboardUnavailable = "No se pudo usar el portapapeles";
const char* const NoRegionsOnClipboard = "El portapapeles no contiene regiones";
// Unlike the three texts above, this one has an accented letter, so it must go through
// wxString::FromUTF8 before it reaches the host.
const char* const DamagedRegionsOnClipboard = "Las regiones del portapapeles están dañadas";

// "3 regiones copiadas", "1 región copiada".
wxString Counted(std::size_t count, const char* feminineParticiple)
{
    const wxString participle = wxString::FromUTF8(feminineParticiple);
    if (count == 1)
        return wxString::FromUTF8("1 región ") + participle;
    // The plural is only an added "s", so callers pass a singular participle that forms its plural
    // that way: "pegada" with 3 gives "3 regiones pegadas".
    return wxString::Format("%zu regiones %ss", count, participle);
}

}  // namespace

// The commands below dereference the page, the scaled copy and the page index without further
// tests, so each checks this first.
bool PageView::CanRunCommand() const
{
    return scaled_ && ShownPage() && !drag_ && !band_;
}

void PageView::SelectAllRegions()
{
    if (!CanRunCommand())
        return;
    selection_.SelectAll(scaled_->Count());
    SelectionChanged();
}

// Needs a shown page. The regions are copied in the order of the selection's indexes, and an index
// past the page's end is skipped, so the result can be shorter than the selection.
std::vector<Region> PageView::SelectedPageRegions() const
{
    const Page& page = *ShownPage();
    std::vector<Region> regions;
    regions.reserve(selection_.Size());
    for (const std::size_t index : selection_.Indexes())
        if (index < page.Regions().size())
            regions.push_back(page.Regions()[index]);
    return regions;
}

bool PageView::PutSelectionOnClipboard()
{
    if (!CanRunCommand())
        return false;
    if (selection_.IsEmpty()) {
        host_.PageViewNotice(NothingSelected);
        return false;
    }
    if (!PutTextOnClipboard(RegionClipboardText(SelectedPageRegions()))) {
        host_.PageViewNotice(ClipboardUnavailable);
        return false;
    }
    return true;
}

void PageView::CopySelectedRegions()
{
    if (PutSelectionOnClipboard())
        host_.PageViewNotice(Counted(selection_.Size(), "copiada"));
}

void PageView::CutSelectedRegions()
{
    // Nothing is removed unless the regions are safely on the clipboard.
    if (!PutSelectionOnClipboard())
        return;
    // Counted before the removal, because the selection no longer holds these regions afterwards.
    const std::size_t count = selection_.Size();
    RemoveSelected();
    host_.PageViewNotice(Counted(count, "cortada"));
    UpdateTitle();
}

void PageView::PasteRegions()
{
    if (!CanRunCommand())
        return;
    const auto text = TextOnClipboard();
    const ClipboardRegions read = ReadRegionClipboardText(text ? *text : std::string());
    // Any verdict but Regions leaves the page, the selection and the history as they were.
    if (read.verdict != ClipboardVerdict::Regions) {
        host_.PageViewNotice(wxString::FromUTF8(read.verdict == ClipboardVerdict::Damaged
                                                    ? DamagedRegionsOnClipboard
                                                    : NoRegionsOnClipboard));
        return;
    }
    AddRegions(PlacedOnPage(read.regions));
    host_.PageViewNotice(Counted(read.regions.size(), "pegada"));
}

void PageView::DuplicateSelectedRegions()
{
    if (!CanRunCommand())
        return;
    if (selection_.IsEmpty()) {
        host_.PageViewNotice(NothingSelected);
        return;
    }
    // Copied by value before AddRegions grows the page and replaces the selection.
    const std::vector<Region> copies = SelectedPageRegions();
    AddRegions(PlacedOnPage(copies));
    host_.PageViewNotice(Counted(copies.size(), "duplicada"));
}

std::vector<Region> PageView::PlacedOnPage(const std::vector<Region>& regions) const
{
    const Page& page = *ShownPage();
    // The scale is view pixels per picture pixel: at 0.5 the step is 20 picture pixels, at 4 it is
    // 2.5 rounded to 3. At large scales the quotient would round to 0 and the copies would not
    // move, hence the minimum of 1.
    const int step = std::max(1, RoundHalfUp(PasteStepViewPixels / scaled_->Scale()));
    return PlacedForPaste(regions, page.Regions(), page.Picture().Width(), page.Picture().Height(),
                          step);
}

void PageView::AddRegions(const std::vector<Region>& regions)
{
    // Taken before the history grows the page. Appending leaves existing indexes valid: three
    // regions added to a page of five become 5, 6 and 7.
    const std::size_t first = ShownPage()->Regions().size();
    std::vector<std::unique_ptr<EditStep>> steps;
    std::vector<std::size_t> added;
    steps.reserve(regions.size());
    added.reserve(regions.size());
    for (std::size_t k = 0; k < regions.size(); ++k) {
        // The scaled copy is filled here in view pixels, while the step carries the picture
        // pixels; both use the same index, so the two lists must stay in the same order.
        scaled_->Insert(first + k, scaled_->ToView(regions[k]));
        steps.push_back(AddRegionStep(*pageIndex_, first + k, regions[k]));
        added.push_back(first + k);
    }
    history_.Do(project_, GroupStep(std::move(steps)));
    // The first added region becomes the primary one. The selection is set before
    // SelectionChanged, which relies on it for the outlines.
    selection_.Set(std::move(added), static_cast<int>(first));
    Edited();
    SelectionChanged();
    UpdateTitle();
}

}  // namespace vistrel
