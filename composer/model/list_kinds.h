#pragma once
// Inside the model library: the concrete lists behind MakeListModel, and the shared reading
// and writing of the six lists whose rows carry a label.

#include "composer/model/labels.h"
#include "composer/model/list_model.h"

#include <memory>

namespace tramelo {

std::unique_ptr<ListModel> MakeButtonListModel();
std::unique_ptr<ListModel> MakeMacroListModel();
std::unique_ptr<ListModel> MakeNecCommandListModel();
std::unique_ptr<ListModel> MakeRawCommandListModel();
std::unique_ptr<ListModel> MakeSerialCommandListModel();
std::unique_ptr<ListModel> MakeSerialSpeedListModel();
std::unique_ptr<ListModel> MakeIrAliasListModel();
std::unique_ptr<ListModel> MakeRemoteParameterListModel();

// Checks shared by several lists.
const CellCheck& LabelCheck();
const CellCheck& NumberCheck();
/// The number column of the labelled lists: a line names its row by it, so it may not be empty.
const CellCheck& RowNumberCheck();
const CellCheck& CodeCheck();

/// "Error de sintaxis: " + the line, as the lists report an unreadable line (UTF-8; a line
/// beyond QuotedLineLimit bytes is cut).
std::string UnreadableLineMessage(const std::string& line);

/// A list whose rows are (label, number, ...): it reads the labels from its label lines and
/// writes a label line after every data line.
class LabelledListModel : public ListModel {
public:
    /// How a list merges another program's lines: by reading them as Load does, or not at all.
    enum class MergeRule { Ignore, ReadLikeLoad };

    /// `columnChecks` holds one check per data column (null: no check), in column order.
    LabelledListModel(ListKind kind, std::vector<const CellCheck*> columnChecks,
                      MergeRule mergeRule);
    LineMessages Load(const ProgramLines& lines) override;
    LineMessages Merge(const ProgramLines& lines) override;
    ProgramLines RowLines(std::size_t row) const override;
    const CellCheck* CheckFor(std::size_t row, std::size_t column) const override;

protected:
    /// Turns one data line of the list's letter into a row; false when it does not fit.
    virtual bool ReadDataLine(const std::string& line, const LabelMap& labels) = 0;
    /// The data line of one row (without its label line).
    virtual std::string DataLine(std::size_t row) const = 0;
    /// The message for an unreadable line of this list.
    virtual std::string SyntaxMessage(const std::string& line) const
    {
        return UnreadableLineMessage(line);
    }
    /// The label for a number read from a line, with this list's default.
    std::string LabelFor(const LabelMap& labels, const std::string& number) const;

private:
    std::vector<const CellCheck*> columnChecks_;
    MergeRule mergeRule_;
};

}  // namespace tramelo
