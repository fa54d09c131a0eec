// The choosers as GTK makes them: they open in the document's folder or the home folder (never
// on the list of recent files), the folder chooser offers to make a folder, and a path a test
// sets is the chooser's answer.

#include "suite/gui/path_choosers.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/ui_steps.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// GTK's own answers, from the GTK library wx has loaded (its headers are not needed to build
// the suite, so they are not asked for here either).
template <typename Function>
Function Gtk(const char* name)
{
    auto* found = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
    if (found == nullptr)
        ADD_FAILURE() << name << " not found";
    return found;
}

bool CanMakeFolders(wxDialog& chooser)
{
    const auto ask = Gtk<int (*)(void*)>("gtk_file_chooser_get_create_folders");
    return ask && ask(chooser.GetHandle()) != 0;
}

wxString Text(const std::filesystem::path& path)
{
    return wxString::FromUTF8(path.string());
}

// What GTK's own chooser shows now.
wxString NativeFolder(wxDialog& chooser)
{
    const auto ask = Gtk<char* (*)(void*)>("gtk_file_chooser_get_current_folder");
    char* folder = ask ? ask(chooser.GetHandle()) : nullptr;
    const wxString shown = folder ? wxString::FromUTF8(folder) : wxString();
    std::free(folder);  // g_free is free since GLib 2.46
    return shown;
}

// The folder the chooser shows once it is on the screen, as the user sees it; GTK settles it
// only then. The chooser is cancelled afterwards.
wxString FolderShownBy(wxDialog& chooser)
{
    wxString shown;
    int ticks = 0;
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        shown = NativeFolder(chooser);
        if (shown.empty() && ++ticks < 150)
            return;
        look.Stop();
        chooser.EndModal(wxID_CANCEL);
    });
    look.Start(20);
    chooser.ShowModal();
    look.Stop();
    return shown;
}

}  // namespace

TEST(PathChoosers, OpenInTheDocumentsFolderElseAtHome)
{
    suite::test::TemporaryFolder folder;
    std::filesystem::create_directory(folder / "capturas");
    std::ofstream(folder / "casa.xml") << "<proyecto/>";
    const wxString home = wxGetHomeDir();
    const struct {
        const char* name;
        wxString document;
        wxString opensIn;
    } cases[] = {
        {"a file", Text(folder / "casa.xml"), Text(folder.Path())},
        {"a file not saved yet", Text(folder / "nuevo.qirp"), Text(folder.Path())},
        {"a folder", Text(folder / "capturas"), Text(folder / "capturas")},
        {"no document", wxString(), home},
        {"a folder that is gone", Text(folder / "no" / "such.xml"), home},
    };
    FrameGuard frame(ShowTestFrame());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(suite::StartFolderFor(c.document), c.opensIn);
        suite::FileChooser file(frame.get(), "Abrir archivo", c.document, wxEmptyString,
                                "Archivos (*.xml)|*.xml", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        EXPECT_EQ(FolderShownBy(file), c.opensIn);
        suite::FolderChooser folderChooser(frame.get(), "Save Captures To", c.document);
        EXPECT_EQ(FolderShownBy(folderChooser), c.opensIn);
    }
}

TEST(PathChoosers, TheFolderChooserCanMakeAFolder)
{
    FrameGuard frame(ShowTestFrame());
    suite::FolderChooser chooser(frame.get(), "Transferir - Seleccione la sdcard del dispositivo",
                                 wxString());
    EXPECT_TRUE(CanMakeFolders(chooser));
}

// The window tests answer a chooser without showing it: the path they set is the answer.
TEST(PathChoosers, APathSetBeforeShowingIsTheAnswer)
{
    suite::test::TemporaryFolder folder;
    FrameGuard frame(ShowTestFrame());
    suite::FileChooser file(frame.get(), "Guardar como", wxString(), "casa.xml",
                            "Archivos (*.xml)|*.xml", wxFD_SAVE);
    file.SetPath(Text(folder / "otra.xml"));
    EXPECT_EQ(file.GetPath(), Text(folder / "otra.xml"));
    suite::FolderChooser chooser(frame.get(), "Folder", wxString());
    chooser.SetPath(Text(folder.Path()));
    EXPECT_EQ(chooser.GetPath(), Text(folder.Path()));
}

// The folder field's button opens the suite's chooser, in the folder typed in the field.
TEST(PathChoosers, TheFolderPickerOpensTheSuitesChooserWhereTheFieldPoints)
{
    suite::test::TemporaryFolder folder;
    FrameGuard frame(ShowTestFrame());
    auto* picker = new suite::FolderPicker(frame.get(), Text(folder.Path()), "Save Captures To",
                                           "captureFolder");
    auto* button = dynamic_cast<wxGenericDirButton*>(picker->GetPickerCtrl());
    ASSERT_NE(button, nullptr);
    wxDialog* opened = button->CreateDialog();
    auto* chooser = dynamic_cast<suite::FolderChooser*>(opened);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(FolderShownBy(*chooser), Text(folder.Path()));
    EXPECT_TRUE(CanMakeFolders(*chooser));
    opened->Destroy();
}
