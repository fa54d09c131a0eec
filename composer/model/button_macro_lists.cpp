// The buttons and the macros the controller runs.
#include "composer/model/list_kinds.h"

#include "composer/model/program_line.h"
#include "composer/model/text_encoding.h"

#include <array>

namespace tramelo {

namespace {

// typeNames: type code to type name, used both ways.
constexpr std::array<std::string_view, 2> TypeNames = {"PULSADO", "RETENIDO"};

const CellCheck& TypeCheck()
{
    // The choices are the same names that ReadDataLine puts in the cell and DataLine compares
    // with, so the three must change together. The static object outlives the models that are
    // given its address.
    static const CellCheck check{CheckKind::Choice,
                                 {std::string(TypeNames[0]), std::string(TypeNames[1])}};
    return check;
}

const CellCheck& MacroNumbersCheck()
{
    static const CellCheck check{CheckKind::NumberList, {}};
    return check;
}

// Rows (label, number, type, macros): "B" number type-code macros..., 3 or more fields.
class ButtonListModel : public LabelledListModel {
public:
    ButtonListModel()
        : LabelledListModel(ListKind::Buttons,
                            {&LabelCheck(), &RowNumberCheck(), &TypeCheck(), &MacroNumbersCheck()},
                            MergeRule::Ignore)
    {}

protected:
    bool ReadDataLine(const std::string& line, const LabelMap& labels) override
    {
        // The letter is cut off first, so the line must not be empty. "B12 1 3 4" gives the fields
        // "12" and "1" and leaves the macro numbers in rest; a line that ends after the type is
        // refused.
        const LeadingFields taken = TakeFields(std::string_view(line).substr(1), 2);
        if (taken.fields.size() != 2 || !taken.MoreFollow())
            return false;
        const std::string number(taken.fields[0]);
        const std::uint64_t code = LeadingNumberValue(taken.fields[1]);
        // A code of 2 or more has no name and leaves the type empty. The row is still added, but
        // the empty cell is not among the choices, so TypeCheck refuses it.
        const std::string type =
            code < TypeNames.size() ? std::string(TypeNames[code]) : std::string();
        AddRow({LabelFor(labels, number), number, type, CollapseSpaces(taken.rest)});
        return true;
    }
    std::string DataLine(std::size_t row) const override
    {
        // A type that names no code is written as code 0.
        const char code = Cell(row, 2) == TypeNames[1] ? '1' : '0';
        // The label in column 0 is not part of this line. Number 12, type RETENIDO and macros "3
        // 4" give "B12 1 3 4", the form ReadDataLine takes apart.
        return "B" + Cell(row, 1) + " " + code + " " + Cell(row, 3);
    }
    std::string SyntaxMessage(const std::string& line) const override
    {
        return "Error de sintaxis:\n" + QuoteLineForMessage(line);
    }
};

// Rows (label, number, steps): "M" number steps..., 2 or more fields.
class MacroListModel : public LabelledListModel {
public:
    // Two checks stand for three columns: the steps have none of their own.
    MacroListModel()
        : LabelledListModel(ListKind::Macros, {&LabelCheck(), &RowNumberCheck()}, MergeRule::Ignore)
    {}

protected:
    bool ReadDataLine(const std::string& line, const LabelMap& labels) override
    {
        // Just the number is split off, as the steps stay together as one text in rest. A line
        // with a number and no steps is refused.
        const LeadingFields taken = TakeFields(std::string_view(line).substr(1), 1);
        if (taken.fields.size() != 1 || !taken.MoreFollow())
            return false;
        const std::string number(taken.fields[0]);
        AddRow({LabelFor(labels, number), number, CollapseSpaces(taken.rest)});
        return true;
    }
    std::string DataLine(std::size_t row) const override
    {
        return "M" + Cell(row, 1) + " " + Cell(row, 2);
    }
};

}  // namespace

// The model classes are local to this source, so other code gets them through these two functions
// and uses them as ListModel.
std::unique_ptr<ListModel> MakeButtonListModel()
{
    return std::make_unique<ButtonListModel>();
}
std::unique_ptr<ListModel> MakeMacroListModel()
{
    return std::make_unique<MacroListModel>();
}

}  // namespace tramelo
