// The hex editor's byte model driven by any sequence of edits: caret moves, selections, typed
// digits, inserts, deletes, pastes as hex, copies and finds. After every step the caret and
// the selection lie within the bytes and each edit changed exactly what it should; at the end
// the bytes saved as a ".hex" file read back the same.
#include "fuzz/fuzz_scratch.h"
#include "sniffer/hexedit/hex_buffer.h"
#include "sniffer/hexedit/hex_find.h"
#include "sniffer/hexedit/hex_preset_file.h"
#include "sniffer/hexedit/hex_text.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace vantel;

namespace {

// The order matters: the last check subtracts unsigned sizes, and that difference means something
// only once start is known not to exceed end.
void RequireConsistent(const HexBuffer& buffer)
{
    Require(buffer.Caret() <= buffer.Size());
    Require(buffer.SelectionStart() <= buffer.SelectionEnd());
    Require(buffer.SelectionEnd() <= buffer.Size());
    Require(buffer.SelectedBytes().size() == buffer.SelectionEnd() - buffer.SelectionStart());
}

}  // namespace

// The first string drawn from the input fills the buffer; after that, each pass of the loop draws
// an operation number and its operands. Drawing the number uses up at least one byte, so the loop
// ends. An exception that escapes a step counts as a crash too, since nothing here catches one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    HexBuffer buffer;
    buffer.Assign(input.ConsumeRandomLengthString(4096));
    // Kept across the whole loop, so a find can follow edits made since the previous find.
    HexFindState find;

    while (input.remaining_bytes() > 0) {
        // Both snapshots are taken before the step, because the expected sizes below are worked
        // out from the old bytes and the old selection, which is empty when nothing was selected.
        const std::string before = buffer.Bytes();
        const std::string selected = buffer.SelectedBytes();
        const std::size_t limit = buffer.Size() + 2;  // positions past the end are clamped
        switch (input.ConsumeIntegralInRange(0, 10)) {
            case 0:
                buffer.MoveCaret(input.ConsumeIntegralInRange<std::size_t>(0, limit),
                                 input.ConsumeBool());
                break;
            case 1:
                buffer.Select(input.ConsumeIntegralInRange<std::size_t>(0, limit),
                              input.ConsumeIntegralInRange<std::size_t>(0, limit));
                break;
            case 2: {
                const std::string bytes = input.ConsumeRandomLengthString(64);
                // An insert replaces the selection, so the new bytes land at its start, or at the
                // caret without one. With 10 bytes, 3 of them selected from position 4, inserting
                // 2 gives size 9 and caret 6.
                const std::size_t at =
                    buffer.HasSelection() ? buffer.SelectionStart() : buffer.Caret();
                buffer.Insert(bytes);
                Require(buffer.Size() == before.size() - selected.size() + bytes.size());
                Require(buffer.Bytes().compare(at, bytes.size(), bytes) == 0);
                Require(buffer.Caret() == at + bytes.size());
                break;
            }
            case 3:
                buffer.DeleteSelection();
                // Without a selection this demands that the size stay the same.
                Require(buffer.Size() == before.size() - selected.size());
                Require(!buffer.HasSelection());
                break;
            case 4:
            case 5: {
                const std::size_t caret = buffer.Caret();
                const bool backward = buffer.Size() % 2 == 0;  // either key, picked by the bytes
                backward ? buffer.DeleteBackward() : buffer.DeleteForward();
                std::size_t removed = selected.size();
                // With a selection, either key removes just that; otherwise one byte goes, or none
                // when the caret is already at the end the key deletes towards.
                if (selected.empty())
                    removed = backward ? (caret > 0 ? 1 : 0) : (caret < before.size() ? 1 : 0);
                Require(buffer.Size() == before.size() - removed);
                break;
            }
            case 6: {
                // Read before typing, since the digit itself may change the answer.
                const bool completing = buffer.AwaitingLowHalf();
                buffer.TypeHexDigit(input.ConsumeIntegralInRange(0, 15));
                // A digit that completes a byte leaves the size alone. A first digit replaces the
                // selection with one new byte: 8 bytes with 3 selected become 6.
                Require(buffer.Size() ==
                        (completing ? before.size() : before.size() - selected.size() + 1));
                break;
            }
            case 7: {  // Paste as Hex
                const std::string text = input.ConsumeRandomLengthString(64);
                const std::string bytes = BytesOfHexText(text);
                buffer.Insert(bytes);
                // The growth is counted in decoded bytes, not in characters of the pasted text.
                Require(buffer.Size() == before.size() - selected.size() + bytes.size());
                break;
            }
            case 8:  // Copy as Hex, read back as Paste as Hex would
                Require(BytesOfHexText(HexTextOfBytes(selected)) == selected);
                break;
            case 9: {
                const std::string text = input.ConsumeRandomLengthString(16);
                const bool matchCase = input.ConsumeBool();
                const HexFindResult result = FindNextInHex(find, buffer, text, matchCase);
                if (result.found) {
                    // A hit is left selected, so searching the selected bytes again under the same
                    // case rule must match at offset 0.
                    Require(buffer.SelectedBytes().size() == text.size());
                    Require(FindBytes(buffer.SelectedBytes(), text, 0, text.size(), matchCase) ==
                            0u);
                } else {
                    Require(!result.message.empty());
                }
                // A find may move the selection but must leave the bytes alone, found or not.
                Require(buffer.Bytes() == before);
                break;
            }
            // Reached only by 10, the one value in the range without a case of its own.
            default:
                buffer.SelectAll();
                Require(buffer.SelectedBytes() == before);
                break;
        }
        RequireConsistent(buffer);
    }

    const RemovedAtEnd file{ScratchFile("vantel-hex-fuzz-", "model", ".hex")};
    // The buffer may be empty by now, and an empty file must read back as empty.
    const std::string path = file.path.string();
    WriteHexPresetFile(path, buffer.Bytes());
    Require(ReadHexPresetFile(path) == buffer.Bytes());
    return 0;
}
