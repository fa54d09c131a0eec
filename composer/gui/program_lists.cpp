/*
 * Gives each list panel its kind and connects its row actions to the controller. A constructor
 * passes the kind to Lista, then builds and lays out the panel. The Test and Learn overrides hand
 * the panel and the row to two shared functions, so the lists differ here only in their kind and
 * in which actions they override.
 */
#include "program_lists.h"

#include "list_controller_actions.h"

// Each constructor builds the panel once the list is complete (its virtual operations answer
// for it), then sizes it; the fixed lists already hold their default rows from their model.

ListaBotones::ListaBotones(wxWindow* parent) : Lista(parent, ListKind::Botones)
{
    BuildPanel();
    Relayout();
}

ListaMacros::ListaMacros(wxWindow* parent) : Lista(parent, ListKind::Macros)
{
    BuildPanel();
    Relayout();
}

ListaComandosIRNEC::ListaComandosIRNEC(wxWindow* parent) : Lista(parent, ListKind::ComandosIRNEC)
{
    BuildPanel();
    Relayout();
}

ListaComandosIRCrudos::ListaComandosIRCrudos(wxWindow* parent) : Lista(parent, ListKind::ComandosIRCrudos)
{
    BuildPanel();
    Relayout();
}

ListaComandosSerial::ListaComandosSerial(wxWindow* parent) : Lista(parent, ListKind::ComandosSerial)
{
    BuildPanel();
    Relayout();
}

// This list overrides neither Test nor Learn, so Lista's own versions answer for it.
ListaVelocidadesSerial::ListaVelocidadesSerial(wxWindow* parent) : Lista(parent, ListKind::VelocidadesSerial)
{
    BuildPanel();
    Relayout();
}

ListaAliasIR::ListaAliasIR(wxWindow* parent) : Lista(parent, ListKind::AliasIR)
{
    BuildPanel();
    Relayout();
}

ListaParametrosRemotos::ListaParametrosRemotos(wxWindow* parent) : Lista(parent, ListKind::ParametrosRemotos)
{
    BuildPanel();
    Relayout();
}

void ListaBotones::Test(int row)
{
    TestRowOnController(*this, row);
}

void ListaMacros::Test(int row)
{
    TestRowOnController(*this, row);
}

// The column goes unused: learning works on the row, whichever of its cells asked for it.
void ListaComandosIRNEC::Learn(int row, int)
{
    LearnRowFromController(*this, row);
}

void ListaComandosIRNEC::Test(int row)
{
    TestRowOnController(*this, row);
}

void ListaComandosIRCrudos::Learn(int row, int)
{
    LearnRowFromController(*this, row);
}

void ListaComandosIRCrudos::Test(int row)
{
    TestRowOnController(*this, row);
}

void ListaComandosSerial::Test(int row)
{
    TestRowOnController(*this, row);
}

// Aliases can be learned but have no Test override, unlike the NEC and raw lists.
void ListaAliasIR::Learn(int row, int)
{
    LearnRowFromController(*this, row);
}
