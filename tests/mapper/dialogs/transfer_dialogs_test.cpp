// The transfer dialogs on the test display: the network transfer to the simulated handheld (a
// separate process) from the progress dialog, cancelling it while it waits and while a silent
// device blocks it, its failure text, and the memory-card copy into a folder through the method
// dialog.

#include "tests/mapper/dialogs/dialog_driver.h"
#include "tests/mapper/transfer/transfer_test_support.h"
#include "tests/support/ui_steps.h"

#include "mapper/gui/dialogs/remembered_choices.h"
#include "mapper/gui/dialogs/transfer_method_dialog.h"
#include "mapper/gui/dialogs/transfer_progress_dialog.h"
#include "mapper/gui/dialogs/transfer_project.h"
#include "mapper/project/project_file.h"

#include <gtest/gtest.h>

#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <chrono>

using namespace vistrel;
using namespace vistrel::test;

namespace {

// Two entries, which is where the "de 2" in the progress text comes from.
PictureSet TwoPictures()
{
    return {{"inicio.png", RandomBytes(300001, 1)}, {"luces.png", RandomBytes(1000, 2)}};
}

// GetLabelText gives the label without mnemonic markup, so a literal ampersand, written "&&" in a
// label, is compared as a single "&".
wxString StateOf(const TransferProgressDialog& dialog)
{
    return dialog.StateText()->GetLabelText();
}

// Tries to bind the port on every local IPv4 address and reports whether that worked. The
// error_code overload turns a port in use into false instead of an exception, and the socket
// closes on return, so the probe itself does not hold the port.
bool UdpPortIsFree(std::uint16_t port)
{
    asio::io_context io;
    asio::ip::udp::socket socket(io, asio::ip::udp::v4());
    asio::error_code error;
    socket.bind({asio::ip::address_v4::any(), port}, error);
    return !error;
}

// Clicks the dialog's button and returns how long the dialog took to close.
std::chrono::milliseconds CloseAndTime(TransferProgressDialog& dialog)
{
    const auto start = std::chrono::steady_clock::now();
    Click(dialog.CloseButton());
    // The dialog must have ended its modal state by the time Click returns; otherwise the time
    // measured would not include the closing.
    EXPECT_FALSE(dialog.IsModal());
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

// Each test queues its handlers on the driver first and then shows the dialog, since the handlers
// run from within the modal call.
class TransferDialogsTest : public testing::Test {
protected:
    // The remembered choices outlive a single test. Without this reset, a test that picks the
    // memory card would change the method offered in the next one.
    TransferDialogsTest() { Remembered() = {}; }

    FrameGuard frame{ShowTestFrame()};
    DialogDriver driver;
};

TEST_F(TransferDialogsTest, TheDeviceGetsTheProjectAndTheDialogSaysItIsDone)
{
    const ScratchProject project(TwoPictures());
    const std::uint16_t port = FreePort();
    TransferProgressDialog dialog(frame.get(), project.Job(port));
    // The argument is ignored because the dialog shown is the local one, captured by reference. It
    // outlives the handler, which runs inside ShowModal below.
    driver.Then([&](wxDialog&) {
        EXPECT_EQ(StateOf(dialog), wxString::FromUTF8("Esperando conexión . . ."));
        EXPECT_EQ(dialog.CloseButton()->GetLabel(), "Cancelar");
        // The simulated device is started once the worker is running, so that the waiting text and
        // the "Cancelar" button can be checked first.
        ASSERT_TRUE(WaitUntil([&] { return dialog.IsTransferring(); }));
        HandheldSim device(project.DeviceFolder(), port, {"--interval", "1"});
        ASSERT_TRUE(WaitUntil(
            [&] { return StateOf(dialog) == wxString::FromUTF8("Operación concluída"); }, 20000))
            << StateOf(dialog);
        EXPECT_EQ(dialog.CloseButton()->GetLabel(), "OK");
        EXPECT_FALSE(dialog.IsTransferring());
        // Waits for the device's process to end; exit code 0 means that its side finished too, and
        // its output is printed if not.
        EXPECT_EQ(device.Wait(), 0) << device.Output();
        // Closing after the end has nothing left to stop.
        EXPECT_LT(CloseAndTime(dialog), std::chrono::milliseconds(500));
    });
    dialog.ShowModal();
    // The device stores the project as "qrcd.xml" whatever the source file is called, with the
    // same bytes.
    EXPECT_EQ(ReadBytes(project.DeviceFolder() / "qrcd.xml"), ReadBytes(project.ProjectFile()));
    for (const auto& [name, bytes] : project.Pictures())
        EXPECT_EQ(ReadBytes(project.DeviceFolder() / name), bytes) << name;
    // The dialog object is still alive here, so the port has to be released by the end of the
    // transfer and not by the dialog's destructor.
    EXPECT_TRUE(UdpPortIsFree(port));
}

TEST_F(TransferDialogsTest, CancelWhileWaitingForTheDeviceClosesWithinASecond)
{
    const ScratchProject project(TwoPictures());
    const std::uint16_t port = FreePort();
    TransferProgressDialog dialog(frame.get(), project.Job(port));
    driver.Then([&](wxDialog&) {
        // No device is started in this test, so the worker stays in its wait until the button is
        // clicked.
        ASSERT_TRUE(WaitUntil([&] { return dialog.IsTransferring(); }));
        wxMilliSleep(300);  // well inside the wait for the request
        EXPECT_LT(CloseAndTime(dialog), std::chrono::milliseconds(1000));
        // Closing has to leave no worker behind: the transfer must be over by the time the dialog
        // has gone, not some time later.
        EXPECT_FALSE(dialog.IsTransferring());
    });
    dialog.ShowModal();
    EXPECT_TRUE(UdpPortIsFree(port));
}

TEST_F(TransferDialogsTest, CancelWhileASilentDeviceBlocksTheTransferClosesWithinASecond)
{
    const ScratchProject project(TwoPictures());
    const std::uint16_t port = FreePort();
    TransferProgressDialog dialog(frame.get(), project.Job(port));
    driver.Then([&](wxDialog&) {
        ASSERT_TRUE(WaitUntil([&] { return dialog.IsTransferring(); }));
        HandheldSim device(project.DeviceFolder(), port,
                           {"--interval", "1", "--misbehave", "silent"});
        // The project file went out; the device now never asks for anything.
        ASSERT_TRUE(WaitUntil(
            [&] { return StateOf(dialog).StartsWith("Transfiriendo imagen 0 de 2"); }, 10000))
            << StateOf(dialog);
        // Esc, as a user in a hurry would press it.
        wxUIActionSimulator keyboard;
        // Puts the pointer 20 pixels inside the dialog's corner; the yield lets that move be
        // handled before the key is sent.
        keyboard.MouseMove(dialog.GetScreenRect().GetPosition() + wxPoint(20, 20));
        YieldToUi();
        // Started after the pointer move, so that the time covers the key and the closing alone.
        const auto start = std::chrono::steady_clock::now();
        keyboard.Char(WXK_ESCAPE);
        // A simulated key arrives through the event loop, so the closing has to be awaited here,
        // unlike with Click.
        EXPECT_TRUE(WaitUntil([&] { return !dialog.IsModal(); }, 2000));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    });
    dialog.ShowModal();
}

TEST_F(TransferDialogsTest, AFailureIsShownWithTheDevicesTextEscaped)
{
    const ScratchProject project(TwoPictures());
    const std::uint16_t port = FreePort();
    TransferProgressDialog dialog(frame.get(), project.Job(port));
    driver.Then([&](wxDialog&) {
        ASSERT_TRUE(WaitUntil([&] { return dialog.IsTransferring(); }));
        // The name asked for contains the escape byte 0x1b and an ampersand. The byte must appear
        // as the four visible characters \x1b, while the ampersand must survive as itself and not
        // be taken for a mnemonic.
        HandheldSim device(project.DeviceFolder(), port,
                           {"--interval", "1", "--ask-outside", "secreto\x1b[2J&.txt"});
        // Waits for the end of the worker and not for a given text, so a wrong message fails in
        // the comparison below and shows what was there.
        ASSERT_TRUE(WaitUntil([&] { return !dialog.IsTransferring(); }, 10000));
        EXPECT_EQ(StateOf(dialog),
                  wxString::FromUTF8(
                      "Error en la operación: no pude abrir el archivo secreto\\x1b[2J&.txt"));
        EXPECT_EQ(dialog.CloseButton()->GetLabel(), "OK");
        Click(dialog.CloseButton());
    });
    dialog.ShowModal();
}

TEST_F(TransferDialogsTest, TheNetworkMethodOpensTheProgressDialogOnceTheMethodDialogHasClosed)
{
    const ScratchProject scratch(TwoPictures());
    Project project;
    ReadProject(scratch.ProjectFile(), project);
    // A wxWeakRef turns null when its window is destroyed. That lets the second handler tell a
    // destroyed method dialog from one that is merely hidden.
    wxWeakRef<wxDialog> method;
    driver.Then([&method](wxDialog& shown) {
        method = &shown;
        EXPECT_TRUE(static_cast<TransferMethodDialog&>(shown).NetworkChoice()->GetValue());
        Click(FindButton(&shown, "Aceptar"));
    });
    // Handlers are used up in the order queued: the first gets the method dialog, this one the
    // progress dialog.
    driver.Then([&method](wxDialog& shown) {
        EXPECT_EQ(method.get(), nullptr);
        auto& progress = static_cast<TransferProgressDialog&>(shown);
        EXPECT_EQ(progress.GetTitle(), "Transferir a dispositivo");
        // Waiting on the real port, or refused it when something else holds it: either way a
        // worker ran and the button stops or closes it.
        EXPECT_TRUE(WaitUntil(
            [&] { return progress.IsTransferring() || StateOf(progress).StartsWith("Error"); }));
        EXPECT_LT(CloseAndTime(progress), std::chrono::milliseconds(1000));
    });
    TransferProject(frame.get(), project, scratch.ProjectFile());
    EXPECT_EQ(driver.DialogsShown(), 2);
    // Whatever the outcome on the network, it is told inside the progress dialog and not in a
    // message box.
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(TransferDialogsTest, TheMemoryCardCopyPutsTheProjectInTheFolderAndTheChoiceIsRemembered)
{
    const ScratchProject scratch(TwoPictures());
    Project project;
    ReadProject(scratch.ProjectFile(), project);
    // The folder standing in for the card is made beforehand, as a mounted card would be there
    // before the user picks it.
    const std::filesystem::path card = scratch.Root() / "tarjeta";
    std::filesystem::create_directories(card);

    driver.Then([](wxDialog& shown) {
        auto& method = static_cast<TransferMethodDialog&>(shown);
        EXPECT_EQ(method.GetTitle(), "Transferir a dispositivo");
        EXPECT_TRUE(method.NetworkChoice()->GetValue());  // the first time in a run
        Choose(method.CopyChoice());
        Click(FindButton(&method, "Aceptar"));
    });
    // The folder chooser takes its answer from the same queue of paths as the file choosers.
    driver.ChoosePath(card);
    TransferProject(frame.get(), project, scratch.ProjectFile());
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].message, wxString::FromUTF8("Operación concluída"));
    EXPECT_EQ(driver.Boxes()[0].title, "");
    EXPECT_EQ(ReadBytes(card / "qrcd.xml"), ReadBytes(scratch.ProjectFile()));
    for (const auto& [name, bytes] : scratch.Pictures())
        EXPECT_EQ(ReadBytes(card / name), bytes) << name;
    // This name is not among the project's pictures, so it has no business on the card.
    EXPECT_FALSE(std::filesystem::exists(card / "secreto.txt"));

    driver.Then([](wxDialog& shown) {
        auto& method = static_cast<TransferMethodDialog&>(shown);
        // The second call in the same run starts from the copy chosen in the first, without the
        // test setting it.
        EXPECT_TRUE(method.CopyChoice()->GetValue());
        Click(FindButton(&method, "Cancelar"));
    });
    TransferProject(frame.get(), project, scratch.ProjectFile());
    // One method dialog per call makes two; the folder chooser is not counted.
    EXPECT_EQ(driver.DialogsShown(), 2);
    // Cancelling adds no message: the one box is still that of the first copy.
    EXPECT_EQ(driver.Boxes().size(), 1u);
}

TEST_F(TransferDialogsTest, AFailingCopyIsListedInsteadOfReportedDone)
{
    // "falta.png" is the picture whose copy has to fail, next to one that can be copied.
    const ScratchProject scratch({{"inicio.png", "bytes"}, {"falta.png", "(missing)"}});
    Project project;
    ReadProject(scratch.ProjectFile(), project);
    // Set directly, so the method dialog opens on the copy and the handler has just to accept it.
    Remembered().transferOverNetwork = false;
    driver.Then([](wxDialog& shown) { Click(FindButton(&shown, "Aceptar")); });
    driver.ChoosePath(scratch.Root());
    TransferProject(frame.get(), project, scratch.ProjectFile());
    ASSERT_EQ(driver.Boxes().size(), 1u);
    const wxString message = driver.Boxes()[0].message;
    // The reason after the file's name depends on the system, so the comparison stops at the
    // colon.
    EXPECT_TRUE(message.StartsWith("No se pudieron copiar estos archivos:\nfalta.png: "))
        << message;
    EXPECT_FALSE(message.Contains(wxString::FromUTF8("concluída")));
    // A failure on one file must not cost the other: "inicio.png" has to be in the folder whole.
    EXPECT_EQ(ReadBytes(scratch.Root() / "inicio.png"), "bytes");
}

}  // namespace
