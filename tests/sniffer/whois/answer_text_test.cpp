// The WhoIs answer as the window shows it, and the links found in it.

#include "sniffer/whois/answer_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vantel {

namespace {

TEST(AnswerTextTest, ShowsEveryAnswerAsTextWithControlBytesAsDots)
{
    struct Case {
        const char* name;
        std::string answer;
        std::string shown;
    };
    // CR LF, a lone CR and LF each become one break, and a break at the end is dropped. The NUL
    // case passes its length, 14, because a plain literal would stop at the NUL. Literals are
    // split before "e" and "b", which a hex escape would otherwise swallow as digits. In the
    // Latin-1 case 0xDF followed by "e" is not valid UTF-8, so the bytes are read one by one as
    // Latin-1.
    const Case cases[] = {
        {"lines joined by LF", "a\r\nb\rc\nd\r\n", "a\nb\nc\nd"},
        {"one NUL", std::string("Domain\0Name: x", 14), "Domain.Name: x"},
        {"other controls, tab kept", "a\x01\x1b[2Jb\x7f\tc", "a..[2Jb.\tc"},
        {"UTF-8 kept",
         "Stra\xc3\x9f"
         "e",
         "Stra\xc3\x9f"
         "e"},
        {"UTF-8 C1 control",
         "a\xc2\x85"
         "b",
         "a.b"},
        {"Latin-1 when not UTF-8",
         "Stra\xdf"
         "e \x85",
         "Stra\xc3\x9f"
         "e ."},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WhoisAnswerShownText(c.answer), c.shown);
    }
}

TEST(AnswerTextTest, LinesLongerThanAThousandCharactersGoOnAfterTheirLastBlank)
{
    std::string words;
    while (words.size() < 2500)
        words += "abcd ";  // 500 words
    const std::string shown = WhoisAnswerShownText(words + "\r\nnext");
    const std::size_t first = shown.find('\n');
    EXPECT_EQ(first, 1000u) << "after the blank that ends the 200th word";
    EXPECT_EQ(shown.substr(0, 10), "abcd abcd ");
    EXPECT_EQ(shown.substr(first + 1, 5), "abcd ");
    // The 2500 characters become lines of 1000, 1000 and 500, which takes two breaks; the third
    // stands before "next".
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 3);
    EXPECT_EQ(shown.substr(shown.size() - 5), "\nnext");

    // With no blank to break after, the line is cut at exactly 1000 characters, leaving one x
    // over.
    const std::string unbroken = WhoisAnswerShownText(std::string(2001, 'x'));
    EXPECT_EQ(unbroken, std::string(1000, 'x') + "\n" + std::string(1000, 'x') + "\nx");
}

TEST(AnswerTextTest, FindsLinksByCharacterWithoutTrailingPunctuation)
{
    // "ß" is one character of two bytes: positions after it count characters.
    const std::string shown =
        "\xc3\x9f see https://rdap.example.net/ip/1. and\n"
        "(www.example.org), MAILTO:a@b.example \"ftp://f.example/x\" "
        "xhttp://no.example http:// file:///etc/passwd";
    const std::vector<AnswerLink> links = FindAnswerLinks(shown);
    // One element per character: bytes of the form 10xxxxxx continue a character and are skipped.
    // Only the first byte of "ß" is kept, which is enough because the positions looked up below
    // hold ASCII letters.
    const std::u32string characters = [&] {
        std::u32string text;
        for (std::size_t i = 0; i < shown.size(); ++i)
            if ((static_cast<unsigned char>(shown[i]) & 0xC0) != 0x80)
                text += static_cast<char32_t>(shown[i]);
        return text;
    }();
    std::vector<std::size_t> lengths;
    for (const AnswerLink& link : links)
        lengths.push_back(link.end - link.begin);
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0].begin, 6u);
    EXPECT_EQ(lengths, (std::vector<std::size_t>{29, 15, 18, 17}));
    EXPECT_EQ(characters[links[1].begin], U'w');
    EXPECT_EQ(characters[links[2].begin], U'M');
    EXPECT_EQ(characters[links[3].begin], U'f');

    // The first link starts at 6 and is 29 long, so its end, 35, is exclusive and 34 is its last
    // character. LinkAt returns a pointer into the vector it is given.
    EXPECT_EQ(LinkAt(links, 6), &links[0]);
    EXPECT_EQ(LinkAt(links, 34), &links[0]);
    EXPECT_EQ(LinkAt(links, 35), nullptr) << "the full stop after it";
    EXPECT_EQ(LinkAt(links, 0), nullptr);
}

TEST(AnswerTextTest, AMegabyteOfLinksIsFoundInOnePass)
{
    std::string answer;
    while (answer.size() < 1024 * 1024)
        answer += "http://a.example/ ";
    const std::vector<AnswerLink> links = FindAnswerLinks(WhoisAnswerShownText(answer));
    // Each repeat is 18 characters, a link of 17 and a blank, so the answer's size is a multiple
    // of 18 and the division gives the number of repeats.
    ASSERT_EQ(links.size(), (answer.size() + 17) / 18);
    const bool whole = std::all_of(links.begin(), links.end(), [](const AnswerLink& link) {
        return link.end - link.begin == 17;
    });
    EXPECT_TRUE(whole) << "breaking the long line split no link";
}

}  // namespace

}  // namespace vantel
