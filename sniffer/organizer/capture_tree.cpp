/*
 * Finds and orders the nodes of a capture tree. Lookup and sorting share one comparison that
 * ignores letter case, so digests differing only in case count as the same node in a search.
 */
#include "sniffer/organizer/capture_tree.h"

#include <algorithm>
#include <cctype>

namespace vantel {

namespace {

// Returns -1, 0 or 1. The casts matter because std::tolower is undefined for a negative char.
int CompareIgnoringCase(const std::string& a, const std::string& b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text begins the other, the shorter is the smaller: "ab" comes before "abc".
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Descending ignoring case; texts equal but for case keep a fixed order so the tree is the
// same on every run.
bool ComesFirst(const std::string& a, const std::string& b)
{
    const int order = CompareIgnoringCase(a, b);
    // Identical texts give false both ways round, as std::sort requires.
    return order != 0 ? order > 0 : a > b;
}

}  // namespace

// The pointer leads into tree.digests: adding nodes may invalidate it, and sorting may put another
// digest there.
DigestNode* FindDigestNode(CaptureTree& tree, const std::string& digest)
{
    for (DigestNode& node : tree.digests)
        if (CompareIgnoringCase(node.digest, digest) == 0)
            return &node;
    return nullptr;
}

void SortCaptureTree(CaptureTree& tree)
{
    std::sort(
        tree.digests.begin(), tree.digests.end(),
        [](const DigestNode& a, const DigestNode& b) { return ComesFirst(a.digest, b.digest); });
    const auto byName = [](const CaptureFileNode& a, const CaptureFileNode& b) {
        return ComesFirst(a.name, b.name);
    };
    for (DigestNode& node : tree.digests)
        std::sort(node.files.begin(), node.files.end(), byName);
    std::sort(tree.skipped.begin(), tree.skipped.end(), byName);
}

}  // namespace vantel
