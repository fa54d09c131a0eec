// The two fixed forms: remote parameters (twelve named rows) and serial speeds (two ports).
// Their rows are always the same; reading only changes values.
#include "composer/model/list_kinds.h"

#include "composer/model/fixed_rows.h"
#include "composer/model/program_line.h"

#include "suite/trim.h"

#include <array>

namespace tramelo {

namespace {

// The checks are function statics, built on first use, so the pointers CheckFor returns stay valid
// after it returns.
const CellCheck& YesNoCheck()
{
    static const CellCheck check{CheckKind::Choice, {"Y", "N", "y", "n"}};
    return check;
}

const CellCheck& NoSpacesCheck()
{
    static const CellCheck check{CheckKind::NoSpaces, {}};
    return check;
}

const CellCheck& IpCheck()
{
    static const CellCheck check{CheckKind::Ip, {}};
    return check;
}

const CellCheck& SpeedCheck()
{
    // The choices come from the list's description, so the speeds are not spelled out a second
    // time here.
    static const CellCheck check{CheckKind::Choice,
                                 DescribeList(ListKind::SerialSpeeds).columns[1].choices};
    return check;
}

const CellCheck& ParityCheck()
{
    static const CellCheck check{CheckKind::Choice,
                                 DescribeList(ListKind::SerialSpeeds).columns[2].choices};
    return check;
}

// Rows are found by the name in column 0, and the value sits in column 1. The constructor fills
// the rows through this class's own Clear, so a new list already holds the defaults.
class RemoteParameterListModel : public ListModel {
public:
    RemoteParameterListModel() : ListModel(ListKind::RemoteParameters) { Clear(); }

    void Clear() override
    {
        RemoveAllRows();
        for (const RemoteParameter& parameter : RemoteParameterRows) {
            AddRow({std::string(parameter.name), std::string(parameter.defaultValue)});
        }
    }

    // Lays values over the present rows without resetting them: a parameter that no line names
    // keeps its value, and of two lines with the same name the later wins. A name that matches no
    // row changes nothing and gives no message.
    LineMessages Load(const ProgramLines& lines) override
    {
        LineMessages messages;
        for (const std::string& line : lines) {
            if (line.empty() || line.front() != 'R')
                continue;
            // Offset 2 skips the letter and the space after it.
            const std::string text = TextFrom(line, 2);
            const LeadingFields taken = TakeFields(text, 2);
            if (taken.fields.size() < 2) {
                messages.push_back(UnreadableLineMessage(line));
                continue;
            }
            const std::string name(taken.fields[0]);
            // SSID and WPA2 may hold spaces: their value is the rest of the line.
            const std::string value = name == "WPA2" || name == "SSID"
                                          ? suite::Trim(TextFrom(line, name.size() + 3))
                                          : suite::Trim(taken.fields[1]);
            for (std::size_t row = 0; row < RowCount(); ++row) {
                if (Cell(row, 0) == name) {
                    SetCell(row, 1, value);
                    break;
                }
            }
        }
        return messages;
    }

    ProgramLines RowLines(std::size_t row) const override
    {
        return {suite::TrimRight("R " + Cell(row, 0) + " " + Cell(row, 1))};
    }

    const CellCheck* CheckFor(std::size_t row, std::size_t column) const override
    {
        // The row test comes before Cell is asked for the name. The check is chosen by that name,
        // so reordering the fixed rows does not disturb it.
        if (column != 1 || row >= RowCount())
            return nullptr;
        const std::string& name = Cell(row, 0);
        if (name == "HABILITADO" || name == "DHCP")
            return &YesNoCheck();
        if (name == "INSTALACION" || name == "SECTOR")
            return &NoSpacesCheck();
        if (name == "PORT" || name == "PIN")
            return &NumberCheck();
        if (name == "IP" || name == "MASK" || name == "GATEWAY" || name == "DNS")
            return &IpCheck();
        return nullptr;  // SSID and WPA2 take any text
    }
};

// Any code other than 1 or 2, an absent one included, reads as "No".
std::string ParityName(const std::string& code)
{
    if (code == "1")
        return "Impar";
    if (code == "2")
        return "Par";
    return "No";
}

// An empty result tells RowLines to write no parity field.
std::string ParityCode(const std::string& name)
{
    if (name == "Impar")
        return "1";
    if (name == "Par")
        return "2";
    return "";
}

// Unlike the remote parameters, loading here rebuilds both rows, so a port without a line ends up
// empty instead of keeping its old speed.
class SerialSpeedListModel : public ListModel {
public:
    SerialSpeedListModel() : ListModel(ListKind::SerialSpeeds) { Clear(); }

    void Clear() override
    {
        RemoveAllRows();
        for (const std::string_view port : SerialPorts)
            AddRow({std::string(port), "", ""});
    }

    // Collects speeds and parities by port first and builds the rows afterwards, which keeps them
    // in SerialPorts order whatever the order of the lines. "V1 9600 2" becomes the row 1, 9600,
    // Par. A port number outside SerialPorts is passed over without a message.
    LineMessages Load(const ProgramLines& lines) override
    {
        LineMessages messages;
        std::array<std::string, SerialPorts.size()> speeds;
        std::array<std::string, SerialPorts.size()> parities;
        for (const std::string& line : lines) {
            if (line.empty() || line.front() != 'V')
                continue;
            // Asks for four fields, one more than a line may have, so that a line with too many is
            // refused instead of being cut to three.
            const LeadingFields taken = TakeFields(std::string_view(line).substr(1), 4);
            if (taken.fields.size() != 2 && taken.fields.size() != 3) {
                messages.push_back(UnreadableLineMessage(line));
                continue;
            }
            for (std::size_t port = 0; port < SerialPorts.size(); ++port) {
                if (taken.fields[0] != SerialPorts[port])
                    continue;
                speeds[port] = std::string(taken.fields[1]);
                if (taken.fields.size() == 3)
                    parities[port] = std::string(taken.fields[2]);
            }
        }
        RemoveAllRows();
        for (std::size_t port = 0; port < SerialPorts.size(); ++port) {
            // Without a speed the parity cell stays empty rather than showing "No", the same row
            // that Clear makes.
            const std::string parity =
                speeds[port].empty() ? std::string() : ParityName(parities[port]);
            AddRow({std::string(SerialPorts[port]), speeds[port], parity});
        }
        return messages;
    }

    ProgramLines RowLines(std::size_t row) const override
    {
        // A port without a speed writes no line, and Load turns that absence back into an empty
        // row.
        if (suite::TrimRight(Cell(row, 1)).empty())
            return {};
        std::string line = "V" + Cell(row, 0) + " " + Cell(row, 1);
        const std::string parity = suite::TrimRight(Cell(row, 2));
        // "No" and texts without a code both leave the line at two fields: 9600 with "Par" on port
        // 2 gives "V2 9600 2", with "No" it gives "V2 9600".
        if (!parity.empty() && parity != "No") {
            const std::string code = ParityCode(parity);
            if (!code.empty())
                line += " " + code;
        }
        return {std::move(line)};
    }

    const CellCheck* CheckFor(std::size_t, std::size_t column) const override
    {
        // Both ports share the same checks, so the row is ignored.
        switch (column) {
            case 0:
                return &NumberCheck();
            case 1:
                return &SpeedCheck();
            case 2:
                return &ParityCheck();
            default:
                return nullptr;
        }
    }
};

}  // namespace

// The two list classes are local to this file; callers receive them through these factories as
// ListModel, with their fixed rows already in place.
std::unique_ptr<ListModel> MakeRemoteParameterListModel()
{
    return std::make_unique<RemoteParameterListModel>();
}
std::unique_ptr<ListModel> MakeSerialSpeedListModel()
{
    return std::make_unique<SerialSpeedListModel>();
}

}  // namespace tramelo
