/*
 * Checks the editing rules of HexBuffer on short byte strings: insertion, deletion, selection and
 * typing by hex digits. Positions count bytes from 0, and a selection runs from its lower end up
 * to, but not including, its upper end. Edits act on the selection or at the caret, so most tests
 * place one of them first and then check both the bytes and the caret.
 */
#include "sniffer/hexedit/hex_buffer.h"

#include <gtest/gtest.h>

namespace vantel {

TEST(HexBuffer, InsertGoesAtTheCaretAndReplacesTheSelection)
{
    HexBuffer buffer;
    buffer.Assign("abcdef");
    buffer.MoveCaret(2);
    buffer.Insert("XY");
    EXPECT_EQ(buffer.Bytes(), "abXYcdef");
    EXPECT_EQ(buffer.Caret(), 4u);

    // Covers bytes 1 to 4; the single inserted byte takes their place at 1 and the caret lands
    // after it, at 2.
    buffer.Select(1, 5);
    EXPECT_EQ(buffer.SelectedBytes(), "bXYc");
    buffer.Insert("-");
    EXPECT_EQ(buffer.Bytes(), "a-def");
    EXPECT_EQ(buffer.Caret(), 2u);
    EXPECT_FALSE(buffer.HasSelection());
}

TEST(HexBuffer, DeletingRemovesTheSelectionOrOneByteBesideTheCaret)
{
    HexBuffer buffer;
    buffer.Assign("abcdef");
    // Read as 1 to 4, so "bcd" goes and the caret ends at the lower end.
    buffer.Select(4, 1);  // either order
    buffer.DeleteSelection();
    EXPECT_EQ(buffer.Bytes(), "aef");
    EXPECT_EQ(buffer.Caret(), 1u);

    buffer.DeleteBackward();
    EXPECT_EQ(buffer.Bytes(), "ef");
    buffer.DeleteBackward();  // at the start: nothing
    EXPECT_EQ(buffer.Bytes(), "ef");
    buffer.DeleteForward();
    EXPECT_EQ(buffer.Bytes(), "f");
    // A position past the end is cut to the length, here 1.
    buffer.MoveCaret(99);
    EXPECT_EQ(buffer.Caret(), 1u);
    buffer.DeleteForward();  // at the end: nothing
    EXPECT_EQ(buffer.Bytes(), "f");

    buffer.DeleteSelection();  // without a selection: nothing
    EXPECT_EQ(buffer.Bytes(), "f");
}

TEST(HexBuffer, ClearAllLeavesNoBytesAndTheCaretAtTheStart)
{
    HexBuffer buffer;
    buffer.Assign("some bytes");
    buffer.MoveCaret(4);
    buffer.SelectAll();
    buffer.DeleteSelection();
    EXPECT_EQ(buffer.Bytes(), "");
    EXPECT_EQ(buffer.Caret(), 0u);
}

TEST(HexBuffer, ShiftMovesExtendTheSelectionFromItsAnchor)
{
    HexBuffer buffer;
    buffer.Assign("0123456789");
    buffer.MoveCaret(5);
    // The anchor stays at 5: moving to 8 selects bytes 5 to 7, and moving to 2 selects bytes 2 to
    // 4.
    buffer.MoveCaret(8, true);
    EXPECT_EQ(buffer.SelectedBytes(), "567");
    buffer.MoveCaret(2, true);  // back past the anchor
    EXPECT_EQ(buffer.SelectedBytes(), "234");
    buffer.MoveCaret(3);
    EXPECT_FALSE(buffer.HasSelection());
}

TEST(HexBuffer, TwoHexDigitsMakeOneInsertedByte)
{
    HexBuffer buffer;
    buffer.Assign("AB");
    buffer.MoveCaret(1);
    buffer.TypeHexDigit(0x4);
    EXPECT_EQ(buffer.Bytes(), "A@B");  // 0x40 while the low half is awaited
    EXPECT_TRUE(buffer.AwaitingLowHalf());
    buffer.TypeHexDigit(0x1);
    EXPECT_EQ(buffer.Bytes(), "AAB");
    EXPECT_FALSE(buffer.AwaitingLowHalf());
    EXPECT_EQ(buffer.Caret(), 2u);

    // A move between the halves ends the byte: the next digit starts a new one.
    buffer.TypeHexDigit(0xF);
    // Even a move to the same position counts as one, so each F becomes the high half of its own
    // byte, 0xF0.
    buffer.MoveCaret(buffer.Caret());
    buffer.TypeHexDigit(0xF);
    // The literal is split because a B directly after \xF0 would be read as another hex digit of
    // the escape.
    EXPECT_EQ(buffer.Bytes(), std::string("AA\xF0\xF0"
                                          "B"));
}

}  // namespace vantel
