#pragma once
// A real Tramelo frame on the test display, with every modal box recorded instead of shown.

#include "composer/gui/main_window.h"
#include "composer/gui/message_style.h"
#include "suite/gui/messages.h"
#include "tests/support/modal_dialog_recorder.h"
#include "tests/support/ui_steps.h"

#include <gtest/gtest.h>
#include <wx/app.h>

namespace tramelo {

class ProgramFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        suite::SetMessageStyle(tramelo::TrameloMessageStyle());  // as Tramelo sets it at start
        frame = new MainWindow(wxString());
        frame->SetSize(0, 0, 1100, 900);
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        YieldToUi();
    }

    void TearDown() override
    {
        frame->Destroy();
        YieldToUi();
    }

    ControllerProgram& Program() { return frame->Program(); }
    ListPanel& List(ListKind kind) { return Program().List(kind); }
    wxGrid* Grid(ListKind kind) { return List(kind).Grid(); }
    wxString Cell(ListKind kind, int row, int col) { return Grid(kind)->GetCellValue(row, col); }
    static wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

    /// Presses one of the list's own buttons ("Agregar", "Eliminar", "Ordenar").
    void Press(ListKind kind, const char* label)
    {
        wxButton* button = FindButton(&List(kind), label);
        ASSERT_NE(button, nullptr) << label;
        PressButton(button);
    }

    MainWindow* frame = nullptr;
    ModalDialogRecorder boxes;
};

}  // namespace tramelo
