/*
 * Builds one table of eight list descriptions and hands out references into it. The small helpers
 * make the column specs, MakeDescriptions places each description at the index equal to its
 * ListKind value, and DescribeList looks it up by that value. The models take their column count,
 * kind letter and raw-code or button handling from here, so changing a column changes how rows are
 * stored, read and sorted.
 */
#include "composer/model/list_description.h"

namespace tramelo {

namespace {

// The braces fill ColumnSpec by position (kind, title, choices, readOnly), so a new member in the
// middle of the struct would shift the values in all four helpers.
ColumnSpec Text(std::string title)
{
    return {ColumnKind::Text, std::move(title), {}, false};
}
ColumnSpec ReadOnlyText(std::string title)
{
    return {ColumnKind::Text, std::move(title), {}, true};
}
ColumnSpec Choice(std::string title, std::vector<std::string> choices)
{
    return {ColumnKind::Choice, std::move(title), std::move(choices), false};
}
// A button column still takes up a cell in each row; the model leaves it empty when filling a row
// and exempts it from checks.
ColumnSpec Button(std::string title)
{
    return {ColumnKind::Button, std::move(title), {}, false};
}

// The two booleans in each entry are, in order, hasTestColumn and hasEditButtons; swapping them
// would compile without complaint.
std::array<ListDescription, ProgramListOrder.size()> MakeDescriptions()
{
    std::array<ListDescription, ProgramListOrder.size()> lists;
    lists[0] = {ListKind::Buttons,
                "LISTA DE BOTONES",
                {Text("Etiqueta"), Text("Número"),
                 Choice("          Tipo          ", {"PULSADO", "RETENIDO"}), Text("Macros")},
                true,
                true,
                'B',
                "QBL",
                "BOTON",
                "",
                {233, 255, 230}};
    lists[1] = {
        ListKind::Macros,
        "LISTA DE MACROS",
        {Text("Etiqueta"), Text("Número de macro"), Text("Comandos")},
        true,
        true,
        'M',
        "QML",
        "MACRO",
        "N -> Infrarrojo NEC\nC -> Infrarojo Crudo\nS -> Comando Serial\nD -> Retardo de Tiempo\n"
        "I -> Redireccionamiento de Infrarojo\nP -> Redireccionamiento Serial",
        {255, 229, 255}};
    // The column order is relied on elsewhere: the number must stay in column 1, and learning
    // writes code, repeat flag and frame count to columns 2, 3 and 4.
    lists[2] = {
        ListKind::NecCommands,
        "LISTA DE COMANDOS INFRARROJOS NEC",
        {Text("Etiqueta"), Text("Número de comando"), Text("Código NEC"),
         Choice("Código repetición", {"R", "N"}), Text("Cantidad de frames"), Button("Aprender")},
        true,
        true,
        'N',
        "QNL",
        "IRNEC",
        "",
        {255, 255, 211}};
    // The code itself has no column here; it is kept beside the cells in each row, and learning
    // sets it through SetRawCode.
    lists[3] = {ListKind::RawCommands,
                "LISTA DE COMANDOS INFRARROJOS CRUDOS",
                {Text("Etiqueta"), Text("Número de comando"), Button("Aprender")},
                true,
                true,
                'C',
                "QCL",
                "IRCRUDO",
                "",
                {233, 233, 255}};
    lists[4] = {ListKind::SerialCommands,
                "LISTA DE COMANDOS SERIAL",
                {Text("Etiqueta"), Text("Número de comando"), Text("Comando")},
                true,
                true,
                'S',
                "QSL",
                "CMDSERIE",
                "",
                {221, 255, 255}};
    // The empty label tag is what makes HasLabels() false.
    lists[5] = {ListKind::SerialSpeeds,
                "LISTA DE VELOCIDADES SERIAL",
                {ReadOnlyText("Port serie"),
                 Choice("Velocidad", {"300", "600", "1200", "2400", "4800", "9600", "19200",
                                      "38400", "57600", "115200"}),
                 Choice("Paridad", {"No", "Impar", "Par"})},
                false,
                false,
                'V',
                "",
                "",
                "",
                {255, 255, 255}};
    // Without a test column the learn button is the last grid column, so GridColumnCount() - 1 is
    // 3 and covers just the three text columns.
    lists[6] = {ListKind::IrAliases,
                "LISTA DE ALIAS INFRARROJOS",
                {Text("Etiqueta"), Text("Número de alias"), Text("Código NEC"), Button("Aprender")},
                false,
                true,
                'A',
                "QAL",
                "ALIASIR",
                "",
                {255, 255, 143}};
    lists[7] = {ListKind::RemoteParameters,
                "LISTA DE PARÁMETROS REMOTOS",
                {ReadOnlyText("Parámetro"), Text("Valor")},
                false,
                false,
                'R',
                "",
                "",
                "",
                {255, 255, 255}};
    return lists;
}

}  // namespace

// The table is built on the first call and stays in place afterwards, which lets each ListModel
// hold a plain reference to its entry. A kind outside the table makes at() throw
// std::out_of_range.
const ListDescription& DescribeList(ListKind kind)
{
    static const std::array<ListDescription, ProgramListOrder.size()> lists = MakeDescriptions();
    return lists.at(static_cast<std::size_t>(kind));
}

}  // namespace tramelo
