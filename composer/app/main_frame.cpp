/*
 * Builds the frame in a fixed order: the lists and their scrolling panel first, then the start-up
 * file loaded into those lists, then a client size taken from the finished stack. LoadProgramFile
 * needs the lists that BuildListArea creates, so the two can't be swapped.
 */
#include "main_frame.h"

#include "ansi_text.h"
#include "program_file.h"

#include <algorithm>
#include <wx/filename.h>
#include <wx/sizer.h>

MyFrame::MyFrame(const wxString& startFile)
    : wxFrame(nullptr, wxID_ANY, "Tramelo", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN, "frame"),
      fileName(startFile)
{
    BuildListArea();
    if (!fileName.empty()) {
        LoadProgramFile(fileName);
        // A failed load has emptied fileName, so the title then shows no file.
        RefreshTitle();
    }
    // Open large enough for the stacked lists, within the screen.
    const wxSize needed = listArea->GetSizer()->GetMinSize() + wxSize(40, 40);
    // A stack needing 1000 by 1400 opens at 1000 by 900 and the panel scrolls vertically to the
    // rest.
    SetClientSize(wxSize(std::min(needed.x, 1200), std::min(needed.y, 900)));
}

void MyFrame::BuildListArea()
{
    listArea = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxHSCROLL | wxVSCROLL, "panel");
    listArea->SetBackgroundColour(wxColour(160, 160, 160));
    // A horizontal rate of 0 turns sideways scrolling off.
    listArea->SetScrollRate(0, 10);
    auto* stack = new wxBoxSizer(wxVERTICAL);
    listArea->SetSizer(stack);
    program.Create(listArea);
    for (Lista* list : program.Lists()) {
        stack->Add(30, 30);
        stack->Add(list, 0, wxRIGHT, 10);
    }
    stack->Add(30, 30);
    listArea->FitInside();
    program.SetModified(false);
}

bool MyFrame::LoadProgramFile(const wxString& path)
{
    fileName = path;
    ProgramLines lines;
    // Reading into a local first keeps the lists intact on failure; Clear runs only once the lines
    // are in hand.
    if (!ReadProgramFile(std::filesystem::path(path.utf8_string()), lines)) {
        fileName.clear();
        return false;
    }
    program.Clear();
    program.Load(lines);
    program.SetModified(false);
    return true;
}

void MyFrame::RefreshTitle()
{
    wxString title = "Tramelo - ";
    if (!fileName.empty())
        title += wxFileName(fileName).GetFullName();
    SetTitle(title);
}
