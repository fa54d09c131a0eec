#pragma once
// One list of the controller program as a panel: its title, a grid over the list's rows,
// "Agregar"/"Eliminar"/"Ordenar" and, for macros, a help box. The rows themselves live in the
// list's model; the panel turns clicks and edits into calls of the model and shows the result.

#include "cell_validator.h"
#include "list_model.h"

#include <memory>
#include <optional>
#include <vector>
#include <wx/grid.h>
#include <wx/panel.h>

class ListGridTable;

class Lista : public wxPanel {
public:
    /// Unreadable lines of one read shown one box each; the rest are counted in one more box.
    static constexpr std::size_t MaxUnreadableLineBoxes = 10;

    enum { TitleId = 5105, AgregarId = 1000, EliminarId = 1010, OrdenarId = 1020 };

    Lista(wxWindow* parent, ListKind kind);
    ~Lista() override;

    // The operations every list has, in this order; the eight lists are built on them.
    virtual void AppendRow();
    /// Deletes the first row selected as a whole row; nothing when no whole row is selected.
    virtual void DeleteSelectedRow();
    virtual void Clear();
    virtual void Sort();
    /// Takes the list's own lines; every unreadable one is shown with ShowError and skipped.
    virtual void Load(const ProgramLines& lines);
    virtual void Merge(const ProgramLines& lines);
    virtual ProgramLines ToLines();
    /// Throws SintaxErrorException at the first bad cell, which becomes the current cell;
    /// true otherwise. (It takes the place of the window's own validation of its children.)
    bool Validate() override;
    virtual wxString Title();
    virtual std::vector<ColumnSpec> Columns();
    virtual bool HasTestColumn();
    virtual bool HasEditButtons();
    /// A click on an "Aprender" cell. Learning talks to the controller: the NEC, raw and alias
    /// lists override it; the others have nothing to learn.
    virtual void Learn(int row, int column);
    /// A click on a "Probar" cell. Testing talks to the controller: the lists with a test
    /// column override it.
    virtual void Test(int row);
    virtual std::optional<wxString> HelpText();

    /// Appends a row filled from the values, as reading lines does.
    void AddRow(const std::vector<std::string>& values);
    /// Sizes the grid to its contents and lets the scrolling parent follow.
    void Relayout();
    /// Shows what was changed in the list's model directly (a learnt code, say): rows, cell
    /// texts and sizes.
    void ShowModelChanges();
    /// Commits a cell edit that is still open, as the grid does when the editor closes.
    void CommitOpenEdit();

    bool IsModified() const { return model->IsModified(); }
    void SetModified(bool modified) { model->SetModified(modified); }

    wxGrid* Grid() const { return grid; }
    ListModel& Model() { return *model; }
    const ListModel& Model() const { return *model; }
    CellValidator& Validator() { return *validator; }

protected:
    /// Builds the title, grid, buttons and help box; every list's constructor calls it.
    void BuildPanel();

private:
    void OnAgregar(wxCommandEvent& event);
    void OnEliminar(wxCommandEvent& event);
    void OnOrdenar(wxCommandEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnSelectCell(wxGridEvent& event);
    void OnCellChanged(wxGridEvent& event);
    void ShowRowCount(int removedAt = -1);
    void ShowUnreadableLines(const LineMessages& messages);
    void CloseEditor();
    wxSize GridSizeForContents();

    std::unique_ptr<ListModel> model;
    wxGrid* grid = nullptr;
    ListGridTable* table = nullptr;  // owned by the grid
    std::unique_ptr<CellValidator> validator;
};
