// The four command lists: NEC infrared commands, raw infrared commands, serial commands and
// infrared aliases.
#include "composer/model/list_kinds.h"

#include "composer/model/program_line.h"

namespace tramelo {

namespace {

const CellCheck& RepeatCheck()
{
    static const CellCheck check{CheckKind::Choice, {"R", "N"}};
    return check;
}

std::string_view AfterLetter(const std::string& line)
{
    return std::string_view(line).substr(1);
}

// Rows (label, number, code, repeat, frames): "N" number code repeat frames, exactly 4 fields.
class NecCommandListModel : public LabelledListModel {
public:
    NecCommandListModel()
        : LabelledListModel(
              ListKind::NecCommands,
              {&LabelCheck(), &RowNumberCheck(), &CodeCheck(), &RepeatCheck(), &NumberCheck()},
              MergeRule::ReadLikeLoad)
    {}

protected:
    bool ReadDataLine(const std::string& line, const LabelMap& labels) override
    {
        const LeadingFields taken = TakeFields(AfterLetter(line), 5);
        if (taken.fields.size() != 4)
            return false;
        const std::string number(taken.fields[0]);
        AddRow({LabelFor(labels, number), number, std::string(taken.fields[1]),
                std::string(taken.fields[2]), std::string(taken.fields[3])});
        return true;
    }
    std::string DataLine(std::size_t row) const override
    {
        return "N" + Cell(row, 1) + " " + Cell(row, 2) + " " + Cell(row, 3) + " " + Cell(row, 4);
    }
};

// Rows (label, number) with a raw code each: "C" number code. Every "C" line is read: without
// exactly two fields the code is a new one (all 0xFF), and nothing is reported.
class RawCommandListModel : public LabelledListModel {
public:
    RawCommandListModel()
        : LabelledListModel(ListKind::RawCommands, {&LabelCheck(), &RowNumberCheck()},
                            MergeRule::ReadLikeLoad)
    {}

protected:
    bool ReadDataLine(const std::string& line, const LabelMap& labels) override
    {
        const LeadingFields taken = TakeFields(AfterLetter(line), 3);
        const std::string number =
            taken.fields.empty() ? std::string() : std::string(taken.fields[0]);
        AddRow({LabelFor(labels, number), number});  // a new row holds the new-row code already
        if (taken.fields.size() == 2)
            SetRawCode(RowCount() - 1, std::string(taken.fields[1]));
        return true;
    }
    std::string DataLine(std::size_t row) const override
    {
        return "C" + Cell(row, 1) + " " + RawCode(row);
    }
};

// Rows (label, number, command): "S" number command; the command is the rest of the line from
// position (length of the number + 2), spaces included.
class SerialCommandListModel : public LabelledListModel {
public:
    SerialCommandListModel()
        : LabelledListModel(ListKind::SerialCommands, {&LabelCheck(), &RowNumberCheck()},
                            MergeRule::ReadLikeLoad)
    {}

protected:
    bool ReadDataLine(const std::string& line, const LabelMap& labels) override
    {
        const LeadingFields taken = TakeFields(AfterLetter(line), 2);
        if (taken.fields.size() != 2)
            return false;
        const std::string number(taken.fields[0]);
        AddRow({LabelFor(labels, number), number, TextFrom(line, number.size() + 2)});
        return true;
    }
    std::string DataLine(std::size_t row) const override
    {
        return "S" + Cell(row, 1) + " " + Cell(row, 2);
    }
};

// Rows (label, number, code): "A" number code, exactly 2 fields. Merging takes no aliases.
class IrAliasListModel : public LabelledListModel {
public:
    IrAliasListModel()
        : LabelledListModel(ListKind::IrAliases, {&LabelCheck(), &RowNumberCheck(), &CodeCheck()},
                            MergeRule::Ignore)
    {}

protected:
    bool ReadDataLine(const std::string& line, const LabelMap& labels) override
    {
        const LeadingFields taken = TakeFields(AfterLetter(line), 3);
        if (taken.fields.size() != 2)
            return false;
        const std::string number(taken.fields[0]);
        AddRow({LabelFor(labels, number), number, std::string(taken.fields[1])});
        return true;
    }
    std::string DataLine(std::size_t row) const override
    {
        return "A" + Cell(row, 1) + " " + Cell(row, 2);
    }
};

}  // namespace

std::unique_ptr<ListModel> MakeNecCommandListModel()
{
    return std::make_unique<NecCommandListModel>();
}
std::unique_ptr<ListModel> MakeRawCommandListModel()
{
    return std::make_unique<RawCommandListModel>();
}
std::unique_ptr<ListModel> MakeSerialCommandListModel()
{
    return std::make_unique<SerialCommandListModel>();
}
std::unique_ptr<ListModel> MakeIrAliasListModel()
{
    return std::make_unique<IrAliasListModel>();
}

}  // namespace tramelo
