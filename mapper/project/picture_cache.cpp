/*
 * Remembers the outcome for each path, success or refusal, so repeated requests are answered from
 * the map without reading the file again.
 */
#include "mapper/project/picture_cache.h"

#include "mapper/project/picture_error.h"

namespace vistrel {

PagePicture PictureCache::LoadOrBlank(const std::filesystem::path& file, int fallbackWidth,
                                      int fallbackHeight)
{
    auto found = entries_.find(file);
    if (found == entries_.end()) {
        Entry entry;
        try {
            entry.picture = PagePicture::Load(file, budgetLeft_);
            // Charged only after a successful load: a 1000 x 500 picture takes 500,000 pixels, a
            // refused one nothing.
            budgetLeft_ -= static_cast<long long>(entry.picture->Width()) * entry.picture->Height();
        } catch (const PictureTooLargeError&) {
            entry.refusal = Refusal::LeftOut;
        } catch (const std::exception&) {
            entry.refusal = Refusal::NotLoadable;
        }
        found = entries_.emplace(file, std::move(entry)).first;
    }
    const Entry& entry = found->second;
    if (entry.picture)
        return *entry.picture;
    // Blanks are built per call because pages sharing a file may have different fallback sizes.
    return entry.refusal == Refusal::LeftOut
               ? PagePicture::LeftOutBlank(fallbackWidth, fallbackHeight)
               : PagePicture::Blank(fallbackWidth, fallbackHeight);
}

}  // namespace vistrel
