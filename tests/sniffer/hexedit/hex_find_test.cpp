/*
 * Checks the plain byte search and the Find Next step built on it. FindBytes looks for a match
 * lying wholly within a range, while FindNextInHex selects the hit in the buffer and remembers it
 * in the state passed from call to call. That state decides whether a search is fresh, bounded by
 * the selection, or continues after the last hit, and which message a failure gives.
 */
#include "sniffer/hexedit/hex_find.h"

#include <gtest/gtest.h>

namespace vantel {

TEST(FindBytes, SearchesForwardWithinTheRangeAndFoldsAsciiCaseOnRequest)
{
    // The length is given because of the zero byte at 15; the lower-case "index" behind it fills
    // 16 to 20.
    const std::string bytes("GET /Index HTTP\x00index", 21);
    EXPECT_EQ(FindBytes(bytes, "index", 0, bytes.size(), true), 16u);
    EXPECT_EQ(FindBytes(bytes, "index", 0, bytes.size(), false), 5u);
    EXPECT_EQ(FindBytes(bytes, "INDEX", 6, bytes.size(), false), 16u);
    EXPECT_EQ(FindBytes(bytes, "index", 0, 20, true), std::nullopt);  // would end past the range
    EXPECT_EQ(FindBytes(bytes, "", 0, bytes.size(), true), std::nullopt);
    EXPECT_EQ(FindBytes(bytes, "GET", 30, 40, true), std::nullopt);  // range beyond the bytes
    // 0xC9 and 0xE9 are the two cases of one letter in Latin-1, yet the search passes over the
    // first and finds only the exact byte at 2.
    EXPECT_EQ(FindBytes(std::string("\xC9t\xE9", 3), std::string("\xE9", 1), 0, 3, false),
              2u);  // only ASCII folds
}

TEST(HexFind, FindNextContinuesAfterEachHitAndSaysNoFurtherOccurrences)
{
    HexBuffer buffer;
    buffer.Assign("ab--ab--AB");
    HexFindState state;

    HexFindResult result = FindNextInHex(state, buffer, "ab", false);
    EXPECT_TRUE(result.found);
    EXPECT_EQ(buffer.SelectionStart(), 0u);
    EXPECT_EQ(buffer.SelectionEnd(), 2u);

    EXPECT_TRUE(FindNextInHex(state, buffer, "ab", false).found);
    EXPECT_EQ(buffer.SelectionStart(), 4u);
    EXPECT_TRUE(FindNextInHex(state, buffer, "ab", false).found);
    EXPECT_EQ(buffer.SelectionStart(), 8u);

    // The hits at 0, 4 and 8 are used up; the search does not wrap to the start, and the failure
    // resets the state to -1.
    result = FindNextInHex(state, buffer, "ab", false);
    EXPECT_FALSE(result.found);
    EXPECT_EQ(result.message, "No further occurences \"ab\" Found");
    EXPECT_EQ(state.lastFound, -1);
}

TEST(HexFind, TheFirstSearchIsFreshWithinTheSelectionAndSaysNotFound)
{
    HexBuffer buffer;
    buffer.Assign("abc..abc");
    HexFindState state;
    // Leaves out the "abc" at 0, so the hit must be the one at 5.
    buffer.Select(2, 8);
    EXPECT_TRUE(FindNextInHex(state, buffer, "abc", true).found);
    EXPECT_EQ(buffer.SelectionStart(), 5u) << "the selection bounds the first search";

    // A new state has no earlier hit, so the failure reads "Not Found" instead of "No further".
    HexFindState fresh;
    const HexFindResult result = FindNextInHex(fresh, buffer, "zz", true);
    EXPECT_FALSE(result.found);
    EXPECT_EQ(result.message, "\"zz\" Not Found");
}

TEST(HexFind, AfterAFailedSearchTheNextStartsAfreshWithinTheSelection)
{
    HexBuffer buffer;
    buffer.Assign("xyz..xyz..xyz");
    HexFindState state;
    state.lastFound = -1;  // the previous search found nothing

    buffer.Select(3, 9);
    EXPECT_TRUE(FindNextInHex(state, buffer, "xyz", true).found);
    EXPECT_EQ(buffer.SelectionStart(), 5u);

    state.lastFound = -1;
    // The last "xyz" starts at 10 and would end at 13, past the selection's end at 12, so it does
    // not count.
    buffer.Select(9, 12);  // "..x" only
    const HexFindResult result = FindNextInHex(state, buffer, "xyz", true);
    EXPECT_FALSE(result.found);
    EXPECT_EQ(result.message, "\"xyz\" Not Found");
}

TEST(HexFind, MatchCaseRefusesOtherCaseAndAShrunkBufferIsNoProblem)
{
    HexBuffer buffer;
    buffer.Assign("HELLO hello");
    HexFindState state;
    EXPECT_TRUE(FindNextInHex(state, buffer, "hello", true).found);
    EXPECT_EQ(buffer.SelectionStart(), 6u);

    // The bytes were cut after the hit: the continuing search starts past their end.
    buffer.Assign("HEL");
    // The state still remembers the hit at 6 while only 3 bytes remain; the search just fails,
    // worded as a continued one.
    const HexFindResult result = FindNextInHex(state, buffer, "hello", true);
    EXPECT_FALSE(result.found);
    EXPECT_EQ(result.message, "No further occurences \"hello\" Found");
}

}  // namespace vantel
