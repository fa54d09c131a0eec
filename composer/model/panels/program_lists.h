#pragma once
// The eight lists of a controller program as panels. What each list holds, reads and writes
// is its model's; the panels differ only in what they are.
//
// Learn and Test: the lists that learn codes (NEC, raw, aliases) and those with a "Probar"
// column (buttons, macros, NEC, raw, serial) override Lista::Learn and Lista::Test here once
// the controller link exists; Lista already routes the clicks to them.

#include "lista.h"

class ListaBotones : public Lista {
public:
    explicit ListaBotones(wxWindow* parent);
};

class ListaMacros : public Lista {
public:
    explicit ListaMacros(wxWindow* parent);
};

class ListaComandosIRNEC : public Lista {
public:
    explicit ListaComandosIRNEC(wxWindow* parent);
};

class ListaComandosIRCrudos : public Lista {
public:
    explicit ListaComandosIRCrudos(wxWindow* parent);
    const std::string& RawCode(int row) const { return Model().RawCode(std::size_t(row)); }
};

class ListaComandosSerial : public Lista {
public:
    explicit ListaComandosSerial(wxWindow* parent);
};

class ListaVelocidadesSerial : public Lista {
public:
    explicit ListaVelocidadesSerial(wxWindow* parent);
};

class ListaAliasIR : public Lista {
public:
    explicit ListaAliasIR(wxWindow* parent);
};

class ListaParametrosRemotos : public Lista {
public:
    explicit ListaParametrosRemotos(wxWindow* parent);
};
