#pragma once
// A WhoIs answer as the WhoIs window shows it, and where its links are. Both are linear in the
// answer's length: an answer of a megabyte full of links shows at once, where a text control's
// own link detection takes minutes. The window styles and opens only the links found here.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

/// The answer's lines (see WhoisAnswerLines) joined by '\n', as UTF-8: taken as UTF-8 when the
/// whole answer is valid UTF-8, else each byte as its Latin-1 character, so no answer shows up
/// empty. Control characters (NUL and the other C0 bytes but tab, DEL, the C1 controls) are
/// not text: each shows as '.', as the log's dump shows them. A line longer than 1,000
/// characters goes on on the next line, after its last blank (or at 1,000 when it has none).
std::string WhoisAnswerShownText(std::string_view answer);

/// A link in the shown text, in characters (code points) from its start, as a text control
/// counts positions; `end` is one past the link's last character.
struct AnswerLink {
    std::size_t begin = 0;
    std::size_t end = 0;

    friend bool operator==(const AnswerLink&, const AnswerLink&) = default;
};

/// The links of a shown text, in order: a run of printable ASCII without blanks, quotes or
/// angle brackets that starts a word (after no letter, digit or one of "._-@/:") with "http://",
/// "https://", "ftp://", "mailto:" or "www." (any case), without the sentence's punctuation after
/// it. Which of them may be opened is LinkTarget's decision.
std::vector<AnswerLink> FindAnswerLinks(std::string_view shownText);

/// The link holding the character at `position`, or nullptr.
const AnswerLink* LinkAt(const std::vector<AnswerLink>& links, std::size_t position);

}  // namespace vantel
