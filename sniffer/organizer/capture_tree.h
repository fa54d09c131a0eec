#pragma once
// The organizer's result as the window shows it: the folder at the root, one node per digest
// folder, the file names under each.

#include <string>
#include <vector>

namespace vantel {

struct CaptureFileNode {
    std::string name;
    /// Empty when the file went into its digest folder; otherwise why it stayed in the
    /// organised folder (it is still listed under its digest).
    std::string moveProblem;
};

struct DigestNode {
    std::string digest;    // 32 upper-case hexadecimal digits, the digest folder's name
    bool created = false;  // folder made by this run: shown in bold
    std::vector<CaptureFileNode> files;
};

struct CaptureTree {
    std::string root;  // the organised folder, ending in the platform's separator
    std::vector<DigestNode> digests;
    /// Entries left where they were without being grouped (a link, a pipe, a device, a file
    /// named like its own digest folder), each with the reason; shown under the root.
    std::vector<CaptureFileNode> skipped;
};

/// The digest node whose text equals the digest ignoring letter case, or null.
DigestNode* FindDigestNode(CaptureTree& tree, const std::string& digest);

/// Every level in descending order of its text, compared ignoring letter case (the skipped
/// entries too).
void SortCaptureTree(CaptureTree& tree);

}  // namespace vantel
