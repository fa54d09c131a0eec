#pragma once
// Tramelo's main frame: the eight lists of the program stacked in a scrolling panel, and the
// program file it was started with. Menus, tool bar and the file and controller commands are
// added on top of this frame.

#include "controller_program.h"

#include <wx/frame.h>
#include <wx/scrolwin.h>

class MyFrame : public wxFrame {
public:
    /// `fileName` is the program file to open at start-up, or empty.
    explicit MyFrame(const wxString& fileName);

    ControllerProgram& Program() { return program; }
    wxScrolledWindow* ListArea() const { return listArea; }
    const wxString& FileName() const { return fileName; }

    /// Reads a program file into the lists (replacing them) and clears the modified flag. When
    /// the file cannot be read the lists stay as they were and the file name becomes empty.
    bool LoadProgramFile(const wxString& path);
    /// "Tramelo - " and the file's name, or just "Tramelo - " without a file.
    void RefreshTitle();

private:
    void BuildListArea();

    ControllerProgram program;
    wxScrolledWindow* listArea = nullptr;
    wxString fileName;
};
