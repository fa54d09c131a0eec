/*
 * Checks the two lists whose rows are fixed: the remote parameters, one row per name, and the
 * serial speeds, one row per port. Load fills values into existing rows and never adds any, Clear
 * goes back to the defaults, and Merge leaves both lists alone. The tests also pin the lines
 * written for each row, the lines that are reported as errors, and the cell that validation points
 * to.
 */
#include "composer/model/fixed_rows.h"
#include "tests/composer/model/list_test_support.h"

#include <gtest/gtest.h>

namespace tramelo {

namespace {

// Looks a parameter up by name and not by position. A name that is absent gives a text no
// parameter holds, so the comparison fails with a readable message.
std::string Value(const ListModel& parameters, const std::string& name)
{
    for (std::size_t row = 0; row < parameters.RowCount(); ++row)
        if (parameters.Cell(row, 0) == name)
            return parameters.Cell(row, 1);
    return "<missing>";
}

}  // namespace

TEST(RemoteParameters, TwelveDefaultRowsWrittenInOrder)
{
    auto parameters = MakeListModel(ListKind::RemoteParameters);
    // The defaults pass validation as they stand, which the validation test relies on when it
    // changes one row at a time.
    EXPECT_EQ(
        parameters->ToLines(),
        (ProgramLines{"R HABILITADO N", "R INSTALACION -", "R SECTOR -", "R SSID -", "R WPA2 -",
                      "R PORT 9835", "R DHCP N", "R IP 255.255.255.255", "R MASK 255.255.255.255",
                      "R GATEWAY 255.255.255.255", "R DNS 255.255.255.255", "R PIN 0"}));
    EXPECT_FALSE(parameters->Validate());
}

// A line without a value is reported and leaves the default in place, while an unknown name such
// as FOO is skipped silently. SSID and WPA2 take the rest of the line, inner spaces included and
// outer ones trimmed; IP takes only its first word, so "extra" is dropped.
TEST(RemoteParameters, LoadSetsValuesByNameAndReportsShortLines)
{
    auto parameters = MakeListModel(ListKind::RemoteParameters);
    const LineMessages messages =
        parameters->Load({"R SSID Mi Red Casa", "R IP 10.0.0.5 extra", "R FOO 1", "R PORT", "R",
                          "R WPA2  clave con  espacios ", "R HABILITADO y", "R pin 5"});
    EXPECT_EQ(messages, (LineMessages{"Error de sintaxis: R PORT", "Error de sintaxis: R"}));
    EXPECT_EQ(parameters->RowCount(), 12u);
    EXPECT_EQ(Value(*parameters, "SSID"), "Mi Red Casa");
    EXPECT_EQ(Value(*parameters, "IP"), "10.0.0.5");
    EXPECT_EQ(Value(*parameters, "PORT"), "9835");
    EXPECT_EQ(Value(*parameters, "WPA2"), "clave con  espacios");
    EXPECT_EQ(Value(*parameters, "HABILITADO"), "y");
    EXPECT_EQ(Value(*parameters, "PIN"), "0");  // names are case-sensitive
}

TEST(RemoteParameters, EmptyValueWritesTheBareNameWhichReadsBackAsTheDefault)
{
    auto parameters = MakeListModel(ListKind::RemoteParameters);
    parameters->SetCell(3, 1, "Mi Red");
    EXPECT_EQ(parameters->ToLines()[3], "R SSID Mi Red");
    parameters->SetCell(3, 1, "");
    EXPECT_EQ(parameters->ToLines()[3], "R SSID");
    auto reread = MakeListModel(ListKind::RemoteParameters);
    // The bare name counts as a line without a value, so reading it back reports an error and SSID
    // keeps its default "-". An emptied value therefore does not survive writing and reading.
    EXPECT_EQ(reread->Load(parameters->ToLines()), (LineMessages{"Error de sintaxis: R SSID"}));
    EXPECT_EQ(Value(*reread, "SSID"), "-");
}

TEST(RemoteParameters, ValidationOrderAndMessages)
{
    // Each case sets one value in an otherwise default list, so a failure can only come from that
    // row. The names (rows 1 and 2) refuse spaces, whereas SSID and WPA2 (rows 3 and 4) accept
    // spaces, commas and bars.
    struct Case {
        std::size_t row;
        std::string value;
        std::string message;  // empty: passes
    };
    const std::vector<Case> cases = {
        {0, "S", "Error de sintaxis:\nvalor no permitido"},
        {0, "n", ""},
        {1, "Mi Casa", "Error de sintaxis:\nno se permiten espacios"},
        {2, "Planta baja", "Error de sintaxis:\nno se permiten espacios"},
        {3, "Any, text |", ""},
        {4, "Any, text |", ""},
        {5, "98x", "Error de sintaxis:\nnúmero no válido"},
        {6, "Yes", "Error de sintaxis:\nvalor no permitido"},
        {7, "10.0.0.1/8", "Error de sintaxis:\nip no válida"},
        {10, "...", ""},
        {11, "12a", "Error de sintaxis:\nnúmero no válido"},
    };
    for (const Case& c : cases) {
        auto parameters = MakeListModel(ListKind::RemoteParameters);
        parameters->SetCell(c.row, 1, c.value);
        const auto failure = parameters->Validate();
        if (c.message.empty()) {
            EXPECT_FALSE(failure) << c.row;
        } else {
            ASSERT_TRUE(failure) << c.row;
            EXPECT_EQ(failure->row, c.row);
            // Column 1 holds the value; the name in column 0 cannot be edited.
            EXPECT_EQ(failure->column, 1u);
            EXPECT_EQ(failure->message, c.message);
        }
    }
}

TEST(RemoteParameters, ClearRestoresDefaultsAndTheNameColumnIsReadOnly)
{
    auto parameters = MakeListModel(ListKind::RemoteParameters);
    parameters->Load({"R PORT 1234"});
    parameters->Clear();
    EXPECT_EQ(Value(*parameters, "PORT"), "9835");
    // Clearing keeps all rows, unlike in the lists a user fills, where it removes them.
    EXPECT_EQ(parameters->RowCount(), RemoteParameterRows.size());
    EXPECT_TRUE(parameters->Description().columns[0].readOnly);
    EXPECT_FALSE(parameters->Description().columns[1].readOnly);
}

TEST(SerialSpeeds, TwoEmptyPortsThatDoNotValidate)
{
    auto speeds = MakeListModel(ListKind::SerialSpeeds);
    ASSERT_EQ(speeds->RowCount(), 2u);
    EXPECT_EQ(RowCells(*speeds, 0), (Cells{"1", "", ""}));
    EXPECT_EQ(RowCells(*speeds, 1), (Cells{"2", "", ""}));
    // A port without a speed writes no line, yet it does not validate: the list can be written out
    // while incomplete, and the first faulty cell is the speed of port 1.
    EXPECT_TRUE(speeds->ToLines().empty());
    const auto failure = speeds->Validate();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->row, 0u);
    EXPECT_EQ(failure->column, 1u);
    EXPECT_EQ(failure->message, "Error de sintaxis:\nvalor no permitido");
}

TEST(SerialSpeeds, ParityCodesBothWays)
{
    auto speeds = MakeListModel(ListKind::SerialSpeeds);
    speeds->SetCell(0, 1, "9600");
    // "No" and an empty parity both write the line without a code; Impar adds 1 and Par adds 2. In
    // the other direction a missing code and the code 0 both read as "No", so "V1 9600 0" is
    // written back as "V1 9600".
    for (const auto& [parity, line] : std::vector<std::pair<std::string, std::string>>{
             {"No", "V1 9600"}, {"Impar", "V1 9600 1"}, {"Par", "V1 9600 2"}, {"", "V1 9600"}}) {
        speeds->SetCell(0, 2, parity);
        EXPECT_EQ(speeds->ToLines(), ProgramLines{line});
    }
    const ReadList read = Read(ListKind::SerialSpeeds, {"V1 9600", "V2 115200 2"});
    EXPECT_EQ(RowCells(*read.list, 0), (Cells{"1", "9600", "No"}));
    EXPECT_EQ(RowCells(*read.list, 1), (Cells{"2", "115200", "Par"}));
    EXPECT_FALSE(read.list->Validate());
    EXPECT_EQ(Read(ListKind::SerialSpeeds, {"V1 9600 0"}).list->Cell(0, 2), "No");
    EXPECT_EQ(Read(ListKind::SerialSpeeds, {"V1 9600 1"}).list->Cell(0, 2), "Impar");
}

TEST(SerialSpeeds, LoadAlwaysReplacesBothRows)
{
    auto speeds = MakeListModel(ListKind::SerialSpeeds);
    speeds->Load({"V1 9600 2"});
    // None of these lines fills a row: port 3 does not exist and is skipped, V1 has no speed, the
    // V2 line has one field too many, and the last belongs to another list. The 9600 from the
    // first load must be gone all the same, because Load blanks both rows before reading.
    const LineMessages messages = speeds->Load({"V3 9600", "V1", "V2 4800 1 9", "QBL1|x"});
    EXPECT_EQ(messages, (LineMessages{"Error de sintaxis: V1", "Error de sintaxis: V2 4800 1 9"}));
    ASSERT_EQ(speeds->RowCount(), 2u);
    EXPECT_EQ(RowCells(*speeds, 0), (Cells{"1", "", ""}));
    EXPECT_EQ(RowCells(*speeds, 1), (Cells{"2", "", ""}));
    // Later lines for a port overwrite earlier ones.
    EXPECT_EQ(Read(ListKind::SerialSpeeds, {"V1 300 1", "V1 1200 2"}).list->ToLines(),
              ProgramLines{"V1 1200 2"});
}

TEST(SerialSpeeds, MergeTakesNothing)
{
    auto speeds = MakeListModel(ListKind::SerialSpeeds);
    // Unlike Load, Merge must leave the existing values alone, since these rows cannot be added
    // to.
    speeds->Merge({"V1 9600"});
    EXPECT_EQ(speeds->Cell(0, 1), "");
    auto parameters = MakeListModel(ListKind::RemoteParameters);
    parameters->Merge({"R PORT 1"});
    EXPECT_EQ(parameters->Cell(5, 1), "9835");
}

}  // namespace tramelo
