#pragma once
// The eight lists of a controller program as panels. What each list holds, reads and writes
// is its model's; the panels differ only in what they are.
//
// Learn and Test talk to the controller: the lists that learn codes (NEC, raw, aliases) and
// those with a "Probar" column (buttons, macros, NEC, raw, serial) override them.

#include "lista.h"

class ListaBotones : public Lista {
public:
    explicit ListaBotones(wxWindow* parent);
    void Test(int row) override;
};

class ListaMacros : public Lista {
public:
    explicit ListaMacros(wxWindow* parent);
    void Test(int row) override;
};

class ListaComandosIRNEC : public Lista {
public:
    explicit ListaComandosIRNEC(wxWindow* parent);
    void Learn(int row, int column) override;
    void Test(int row) override;
};

class ListaComandosIRCrudos : public Lista {
public:
    explicit ListaComandosIRCrudos(wxWindow* parent);
    void Learn(int row, int column) override;
    void Test(int row) override;
    const std::string& RawCode(int row) const { return Model().RawCode(std::size_t(row)); }
};

class ListaComandosSerial : public Lista {
public:
    explicit ListaComandosSerial(wxWindow* parent);
    void Test(int row) override;
};

class ListaVelocidadesSerial : public Lista {
public:
    explicit ListaVelocidadesSerial(wxWindow* parent);
};

class ListaAliasIR : public Lista {
public:
    explicit ListaAliasIR(wxWindow* parent);
    void Learn(int row, int column) override;
};

class ListaParametrosRemotos : public Lista {
public:
    explicit ListaParametrosRemotos(wxWindow* parent);
};
