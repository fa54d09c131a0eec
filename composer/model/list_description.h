#pragma once
// What each of the eight lists of a controller program looks like, without any window: its
// title, its data columns, its kind letter and label tag, its colour and help text.
// Encodings: title, column titles and help text are UTF-8 (for the screen); kind letters,
// tags, prefixes and choice values are cell/line texts in Windows-1252 (all plain ASCII).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tramelo {

enum class ColumnKind {
    Text = 0,    // free text cell
    Choice = 1,  // drop-down cell offering fixed values only
    Button = 2,  // a cell drawn as a button ("Aprender"), holding no text; a click learns
};

struct ColumnSpec {
    ColumnKind kind = ColumnKind::Text;
    std::string title;                 // header text, UTF-8
    std::vector<std::string> choices;  // the values a Choice column offers, in order
    bool readOnly = false;             // the key column of the fixed lists (parameters, ports)
    std::size_t ChoiceCount() const { return choices.size(); }
};

/// The eight lists, in the program's fixed order: on screen, in files, in a controller write
/// and in validation.
enum class ListKind {
    Buttons = 0,
    Macros,
    NecCommands,
    RawCommands,
    SerialCommands,
    SerialSpeeds,
    IrAliases,
    RemoteParameters,
};

inline constexpr std::array<ListKind, 8> ProgramListOrder = {
    ListKind::Buttons,     ListKind::Macros,          ListKind::NecCommands,
    ListKind::RawCommands, ListKind::SerialCommands,  ListKind::SerialSpeeds,
    ListKind::IrAliases,   ListKind::RemoteParameters};

struct ListColour {
    unsigned char red = 255;
    unsigned char green = 255;
    unsigned char blue = 255;
};

/// Title of the extra button column of lists with a test column.
inline constexpr std::string_view TestColumnTitle = "Probar";

struct ListDescription {
    ListKind kind = ListKind::Buttons;
    std::string title;                // "LISTA DE BOTONES", UTF-8
    std::vector<ColumnSpec> columns;  // data columns, without the test column
    bool hasTestColumn = true;        // one more grid column titled "Probar" after the data
    bool hasEditButtons = true;       // "Agregar", "Eliminar", "Ordenar"
    char kindLetter = 'B';            // first character of its data lines
    std::string labelTag;             // "QBL"; empty for lists without labels
    std::string defaultLabelPrefix;   // "BOTON"; empty for lists without labels
    std::string helpText;             // shown beside the grid; empty for no help box (UTF-8)
    ListColour background;            // the grid's cell background

    /// Data columns plus the test column when there is one.
    std::size_t GridColumnCount() const { return columns.size() + (hasTestColumn ? 1 : 0); }
    bool HasLabels() const { return !labelTag.empty(); }
};

/// The description of one list; lives as long as the program.
const ListDescription& DescribeList(ListKind kind);

}  // namespace tramelo
