#pragma once
// The display filter's test of one event: does any of its lines hold the text, ASCII letters in
// either case? An address, a digest, a word of a status line all stand on one line; a payload's
// text is also found where the dump cuts it into rows of sixteen characters.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vantel {

class LogFilter {
public:
    /// `text` as typed; line breaks in it are dropped (a line never holds one).
    explicit LogFilter(std::string_view text = {});

    bool Empty() const { return folded_.empty(); }
    const std::string& Text() const { return text_; }

    /// `event`: the event's lines, each ended by '\n'.
    bool Matches(std::string_view event) const;

private:
    bool Holds(std::string_view text) const;
    /// The character columns of each run of dump rows in the event, joined: a payload's text
    /// as it was sent, with '\n' between runs.
    static std::string DumpText(std::string_view event);

    std::string text_;
    std::string folded_;                   ///< the text, ASCII letters in lower case
    std::array<std::size_t, 256> skip_{};  ///< how far the search may move on each last byte
};

}  // namespace vantel
