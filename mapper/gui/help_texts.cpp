#include "mapper/gui/help_texts.h"

namespace vistrel {

wxString HelpText()
{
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
        "Click derecho o:",
        "Click izquierdo + CTRL:",
        "\tsobre región:",
        "\t\tla selecciona y abre el dialogo de comandos",
        "",
        "Teclas en modo NORMAL:",
        "Flechas: mueven la región seleccionada",
        "Ctrl Flechas: redimensionan agrandando la región selecconada",
        "Ctrl-Shift-Flechas: redimensionan achicando la región selecconada",
        "Delete elimina la región seleccionada",
        "Esc cancela la región o el arrastre en curso",
        "",
        "Menú Editar:",
        "Deshacer (Ctrl+Z) deshace el último cambio; Rehacer (Ctrl+Y o Ctrl+Shift+Z) lo rehace",
    };
    wxString text;
    for (const char* line : lines)
        text << wxString::FromUTF8(line) << '\n';
    return text;
}

}  // namespace vistrel
