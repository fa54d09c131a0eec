#pragma once
// A real Tramelo main frame on the test display. Every modal dialog is answered by the test:
// file dialogs get the path the test chose, the question before dropping changes gets Yes or
// No, and every box is recorded.

#include "composer/gui/main_window.h"
#include "composer/gui/message_style.h"
#include "composer/gui/user_questions.h"
#include "suite/gui/messages.h"
#include "tests/support/modal_dialog_recorder.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/ui_steps.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tramelo {

/// What a file dialog looked like when the frame opened it.
struct AskedFile {
    wxString title;
    wxString wildcard;
    wxString name;
    bool mustExist = false;
    bool promptsOverwrite = false;
    bool forSaving = false;
};

class MainWindowTest : public ::testing::Test {
protected:
    /// The question after every write that succeeded.
    static wxString VerifyOffer() { return wxString::FromUTF8(VerifyNowQuestion); }

    void SetUp() override
    {
        folder = temporary.Path();
        startFolder = std::filesystem::current_path();
        boxes.SetResponder([this](wxDialog& dialog) { return Answer(dialog); });
        frame = MakeFrame(wxString());
    }

    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        YieldToUi();
        std::filesystem::current_path(startFolder);
    }

    static MainWindow* MakeFrame(const wxString& file)
    {
        suite::SetMessageStyle(tramelo::TrameloMessageStyle());  // as Tramelo sets it at start
        auto* made = new MainWindow(file);
        made->SetSize(0, 0, 1100, 900);
        wxTheApp->SetTopWindow(made);
        made->Show();
        YieldToUi();
        return made;
    }

    /// Runs a menu command (the tools send the same identifiers).
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        YieldToUi();
    }

    int Answer(wxDialog& dialog)
    {
        if (auto* files = dynamic_cast<wxFileDialog*>(&dialog)) {
            AskedFile asked{files->GetMessage(),
                            files->GetWildcard(),
                            files->GetName(),
                            files->HasFdFlag(wxFD_FILE_MUST_EXIST),
                            files->HasFdFlag(wxFD_OVERWRITE_PROMPT),
                            files->HasFdFlag(wxFD_SAVE)};
            askedFiles.push_back(asked);
            fileDialogs.push_back(boxes.Dialogs().size() - 1);  // recorded before it is answered
            if (nextFile.empty())
                return wxID_CANCEL;
            files->SetPath(wxString::FromUTF8(nextFile.string()));
            return wxID_OK;
        }
        if (dialog.GetTitle() == "ATENCION")
            return discardAnswer;
        if (!boxes.Dialogs().empty() && boxes.Dialogs().back().message == VerifyOffer())
            return verifyAnswer;
        return wxID_OK;
    }

    void ClearShown()
    {
        boxes.Clear();
        fileDialogs.clear();
    }

    /// The messages of the boxes shown (the file dialogs left out).
    std::vector<wxString> Shown() const
    {
        std::vector<wxString> messages;
        const auto& dialogs = boxes.Dialogs();
        for (std::size_t i = 0; i < dialogs.size(); ++i)
            if (std::find(fileDialogs.begin(), fileDialogs.end(), i) == fileDialogs.end())
                messages.push_back(dialogs[i].message);
        return messages;
    }

    std::filesystem::path File(const std::string& name) const { return folder / name; }

    void WriteFile(const std::filesystem::path& path, const std::vector<std::string>& lines)
    {
        std::ofstream out(path, std::ios::binary);
        for (const auto& line : lines)
            out << line << '\r';
        out << '\r';
    }

    static std::string ReadBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ControllerProgram& Program() { return frame->Program(); }
    ListPanel& List(ListKind kind) { return Program().List(kind); }
    wxGrid* Grid(ListKind kind) { return List(kind).Grid(); }
    wxString Cell(ListKind kind, int row, int col) { return Grid(kind)->GetCellValue(row, col); }
    int Rows(ListKind kind) { return Grid(kind)->GetNumberRows(); }
    static wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

    MainWindow* frame = nullptr;
    ModalDialogRecorder boxes;
    suite::test::TemporaryFolder temporary;
    std::filesystem::path folder;
    std::filesystem::path startFolder;
    std::filesystem::path nextFile;  // the answer to the next file dialog; empty cancels
    int discardAnswer = wxID_YES;
    int verifyAnswer = wxID_NO;  // to the offer to verify after a write
    std::vector<AskedFile> askedFiles;
    std::vector<std::size_t> fileDialogs;  // which recorded dialogs were file dialogs
};

inline const wxString DiscardQuestion =
    wxString::FromUTF8("El programa fue modificado y no guardado. ¿Desea continuar?");

// A program that passes every check, in file form (the order the lists write it).
inline const std::vector<std::string> ValidProgram = {"B1 1 2 3",
                                                      "QBL1|Power",
                                                      "M2 N3 D50",
                                                      "QML2|Encender",
                                                      "N3 00FF00FF R 2",
                                                      "QNL3|Tele",
                                                      "C5 " + std::string(1024, 'F'),
                                                      "QCL5|IRCRUDO5",
                                                      "S4 PWR ON",
                                                      "QSL4|Proyector",
                                                      "V1 9600 2",
                                                      "V2 115200",
                                                      "A12 00FF00FF",
                                                      "QAL12|Sala TV",
                                                      "R HABILITADO N",
                                                      "R INSTALACION Casa",
                                                      "R SECTOR Salon",
                                                      "R SSID Mi Red",
                                                      "R WPA2 -",
                                                      "R PORT 9835",
                                                      "R DHCP N",
                                                      "R IP 192.168.1.20",
                                                      "R MASK 255.255.255.0",
                                                      "R GATEWAY 192.168.1.1",
                                                      "R DNS 192.168.1.1",
                                                      "R PIN 0"};

}  // namespace tramelo
