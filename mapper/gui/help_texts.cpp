/*
 * Builds the Spanish help that MainWindow::OnHelp puts in a message box, by joining a fixed table
 * of lines in table order. The table is plain prose with no link to the code it describes: a
 * shortcut changed in BuildMenuBar or BuildAccelerators, or a mode that behaves differently, has
 * to be changed here by hand as well.
 */
#include "mapper/gui/help_texts.h"

namespace vistrel {

wxString HelpText()
{
    // Commas separate the lines, not the quotes: neighbouring literals without a comma join into
    // one entry, as the three pieces of IGUALARTAMANNO do, so a dropped comma runs two help lines
    // together. An empty entry gives a blank line between sections, and leading tabs set the
    // depth, one for where the click lands and two for what it does.
    static const char* const lines[] = {
        "Modos de edición:",
        "NORMAL: permite crear regiones, eliminarlas, moverlas y redimensionarlas",
        "ALINEARSUP: permite alinear respecto del borde superior de la región seleccionada",
        "ALINEARINF: idem respecto del borde inferior",
        "ALINEARIZQ: idem respecto del borde izquierdo",
        "ALINEARDER: idem respecto del borde derecho",
        "IGUALARALTO: iguala la altura con la región seleccionada. Conserva la coordenada superior",
        "IGUALARANCHO: idem ancho. Conserva la coordenada izquierda.",
        "IGUALARTAMANNO: iguala todas las dimensiones respecto de la región seleccionada. Conserva "
        "las "
        "coordenadas de la esquina superior izquierda.",
        "Click izquierdo, dependiendo del modo de edicion:",
        "NORMAL:",
        "\tDentro de región:",
        "\t\tArrastrando permite moverla o redimensionarla segun donde se clickee. El cursor "
        "cambia acordemente",
        "\tFuera de región:",
        "\t\tArrastrando permite crear una región",
        "OTRO:",
        "\tDentro de región:",
        "\t\tSi hay región seleccionada, actúa.",
        "\t\tSino la selecciona",
        "\tFuera de región",
        "\t\tDeselecciona región si habia seleccionada",
        "",
        "Click derecho:",
        "\tsobre región:",
        "\t\tla selecciona y abre el dialogo de comandos",
        "\t\tcon varias regiones seleccionadas puede aplicar la función a todas",
        "Click izquierdo + CTRL:",
        "\tsobre región:",
        "\t\tla agrega a la selección o la quita de ella",
        "",
        "Teclas en modo NORMAL:",
        "Flechas: mueven la región seleccionada",
        "Ctrl Flechas: redimensionan agrandando la región selecconada",
        "Ctrl-Shift-Flechas: redimensionan achicando la región selecconada",
        "Delete elimina la región seleccionada",
        "Esc cancela la región o el arrastre en curso",
        "Con varias regiones seleccionadas, el arrastre y las teclas actúan sobre todas",
        "",
        "Menú Editar:",
        "Cortar (Ctrl+X), Copiar (Ctrl+C), Pegar (Ctrl+V) y Duplicar (Ctrl+D) actúan sobre las "
        "regiones seleccionadas con sus funciones, también entre páginas y proyectos",
        "Seleccionar todo (Ctrl+A) selecciona todas las regiones de la página",
        "Deshacer (Ctrl+Z) deshace el último cambio; Rehacer (Ctrl+Y o Ctrl+Shift+Z) lo rehace",
    };
    wxString text;
    // Decoded explicitly as UTF-8 so that the accents do not depend on the user's locale. FromUTF8
    // gives an empty string for invalid bytes, so an entry saved in another encoding would show as
    // a blank line.
    for (const char* line : lines)
        text << wxString::FromUTF8(line) << '\n';
    return text;
}

}  // namespace vistrel
