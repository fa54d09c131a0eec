// The controller commands of the frame and the lists' "Probar" and "Aprender" cells, against
// the simulated QTR512 on a pseudo-terminal (or against no controller at all).

#include "tests/composer/gui/frame/controller_frame_fixture.h"

#include <wx/uiaction.h>

namespace tramelo {

TEST_F(ControllerFrameTest, AProgramWrittenIntoTheControllerReadsBackTheSame)
{
    StartSimulator();
    Program().Load(ProgramWithRawCode());
    Program().SetModified(true);
    const ProgramLines written = Program().Lines(true);

    Command(MainWindow::WriteControllerId);
    EXPECT_EQ(Shown(), std::vector<wxString>{VerifyOffer()});
    const auto commands = SimCommands();
    EXPECT_EQ(CountOf(commands, "@"), 1);
    EXPECT_EQ(CountOf(commands, "D5"), 1);
    EXPECT_TRUE(Program().IsModified());  // writing leaves the flag alone

    Command(wxID_NEW);
    ASSERT_EQ(Rows(ListKind::Buttons), 0);
    ClearShown();
    Command(MainWindow::ReadControllerId);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    EXPECT_EQ(Program().Lines(true), written);
    EXPECT_EQ(List(ListKind::RawCommands).Model().RawCode(0), RawCode());
    EXPECT_FALSE(Program().IsModified());
    EXPECT_TRUE(frame->FileName().empty());
}

TEST_F(ControllerFrameTest, VerifyTellsWhetherTheControllerHoldsTheLists)
{
    StartSimulator();
    Program().Load(ProgramWithRawCode());
    // Offered after the write and taken.
    verifyAnswer = wxID_YES;
    Command(MainWindow::WriteControllerId);
    EXPECT_EQ(Shown(), (std::vector<wxString>{VerifyOffer(),
                                              U("Verificación del controlador: igual.\nEl "
                                                "controlador tiene el programa de las listas.")}));
    EXPECT_EQ(Status(), "Verificado: igual");
    EXPECT_EQ(CountOf(SimCommands(), "B"), 1);  // read back once

    // A button renumbered in the lists: its row is not on the controller, the old one is.
    ClearShown();
    List(ListKind::Buttons).Model().SetCell(0, 1, "4");
    Command(MainWindow::VerifyControllerId);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], U("Verificación del controlador: el programa del controlador no es el "
                            "de las listas (2 diferencias):\n"
                            "LISTA DE BOTONES, fila 1: el controlador no tiene «B4 1 2 3»\n"
                            "LISTA DE BOTONES: el controlador tiene además «B1 1 2 3»"));
    EXPECT_EQ(Status(), "Verificado: 2 diferencias con el controlador");
    EXPECT_EQ(CountOf(SimCommands(), "@"), 1);  // a verify never writes

    // Without a controller it fails as a read does.
    simulator.reset();
    NoController();
    ClearShown();
    Command(MainWindow::VerifyControllerId);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_TRUE(Shown()[0].StartsWith("hardware not found")) << Shown()[0];
    EXPECT_EQ(Shown()[1], "Error leyendo el dispositivo");
    EXPECT_EQ(Status(), "Error leyendo el dispositivo");
}

// The status bar tells the latest outcome: a start-up search that found nothing does not stay
// after a write found the controller, and a write's outcome goes with the program it was about.
TEST_F(ControllerFrameTest, TheStatusBarTellsTheLatestOutcomeAndGoesWithTheProgram)
{
    NoController();
    frame->Controller().StartSearch();
    WaitUntil([this] { return Status() != "Buscando el controlador..."; }, 3000);
    ASSERT_EQ(Status(), U("No se encontró el controlador"));

    StartSimulator();
    Program().Load(ValidProgram);
    Command(MainWindow::WriteControllerId);
    EXPECT_TRUE(Status().StartsWith(U("Programa grabado en el controlador ("))) << Status();

    WriteFile(File("otro.qirp"), ValidProgram);
    nextFile = File("otro.qirp");
    Command(wxID_OPEN);
    EXPECT_EQ(Status(), "");

    Command(MainWindow::WriteControllerId);
    EXPECT_TRUE(Status().StartsWith(U("Programa grabado en el controlador ("))) << Status();
    Command(wxID_NEW);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(frame->GetTitle(), "Tramelo");

    // A failed write says so too.
    simulator.reset();
    NoController();
    Program().Load(ValidProgram);
    Command(MainWindow::WriteControllerId);
    EXPECT_EQ(Status(), "Error escribiendo el dispositivo");
}

TEST_F(ControllerFrameTest, AfterRecuperarTheTitleNamesNoFileUntilItIsUndone)
{
    StartSimulator();
    WriteFile(File("casa.qirp"), ValidProgram);
    nextFile = File("casa.qirp");
    Command(wxID_OPEN);
    ASSERT_EQ(frame->GetTitle(), "Tramelo - casa.qirp");

    Command(MainWindow::ReadControllerId);
    EXPECT_EQ(frame->GetTitle(), "Tramelo") << "Guardar asks for a name now";
    EXPECT_TRUE(frame->FileName().empty());

    // Ctrl+Z brings back the lists and the file they came from; Ctrl+Y reads them again.
    auto pressCtrl = [this](int key) {
        frame->Raise();
        Grid(ListKind::Buttons)->SetFocus();
        YieldToUi();
        wxUIActionSimulator keyboard;
        keyboard.Char(key, wxMOD_CONTROL);
        for (int i = 0; i < 10; ++i) {
            wxMilliSleep(10);
            YieldToUi();
        }
    };
    pressCtrl('Z');
    EXPECT_EQ(frame->GetTitle(), "Tramelo - casa.qirp");
    EXPECT_EQ(frame->FileName(), wxString::FromUTF8(File("casa.qirp").string()));
    EXPECT_EQ(Program().Lines(false), ValidProgram);
    pressCtrl('Y');
    EXPECT_EQ(frame->GetTitle(), "Tramelo");
    EXPECT_TRUE(frame->FileName().empty());
}

TEST_F(ControllerFrameTest, ReadingWithoutAControllerReportsItAndKeepsTheLists)
{
    NoController();
    Program().Load(ValidProgram);
    const ProgramLines before = Program().Lines(false);
    discardAnswer = wxID_YES;

    Command(MainWindow::ReadControllerId);
    const auto messages = Shown();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], DiscardQuestion);
    EXPECT_TRUE(messages[1].StartsWith("hardware not found")) << messages[1];
    EXPECT_EQ(messages[2], "Error leyendo el dispositivo");
    EXPECT_EQ(Program().Lines(false), before);
    EXPECT_TRUE(Program().IsModified());
}

TEST_F(ControllerFrameTest, WritingWithoutAControllerReportsIt)
{
    NoController();
    Program().Load(ValidProgram);
    Command(MainWindow::WriteControllerId);
    const auto messages = Shown();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].StartsWith("hardware not found")) << messages[0];
    EXPECT_EQ(messages[1], "Error escribiendo el dispositivo");
}

TEST_F(ControllerFrameTest, WritingStopsAtABadCellBeforeTalkingToTheController)
{
    StartSimulator();
    Program().Load({"B1 1 2 3", "S4 PWR ON", "A12 00FF00FX"});
    Command(MainWindow::WriteControllerId);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(Shown()[0].StartsWith("Error de sintaxis:\n"));
    EXPECT_EQ(CountOf(SimCommands(), "@"), 0);
}

// A raw code the controller form refuses would be left out of the write: Grabar refuses the
// program before the controller is touched, as tramelo-cli does, and points at the row.
TEST_F(ControllerFrameTest, WritingStopsAtARawCodeTheControllerWouldRefuse)
{
    StartSimulator();
    std::vector<std::string> program = ValidProgram;
    for (std::string& line : program)
        if (line.rfind("C5 ", 0) == 0)
            line = "C5 0A1";
    program.push_back("C6 " + RawCode());
    Program().Load(program);
    Command(MainWindow::WriteControllerId);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(Shown()[0].StartsWith("error en longitud de crudo serializado\n")) << Shown()[0];
    EXPECT_TRUE(Shown()[0].EndsWith(", fila 1")) << Shown()[0];
    EXPECT_EQ(Grid(ListKind::RawCommands)->GetGridCursorRow(), 0);
    EXPECT_EQ(CountOf(SimCommands(), "@"), 0);
    EXPECT_FALSE(Status().StartsWith(U("Programa grabado"))) << Status();
}

// Once the controller was erased, a write that fails leaves part of a program: the user reads
// so last, and no verify is offered.
TEST_F(ControllerFrameTest, AWriteThatFailsAfterTheEraseSaysTheProgramIsIncomplete)
{
    StartSimulator({"--refuse", "S4 PWR ON"});
    Program().Load(ValidProgram);
    Command(MainWindow::WriteControllerId);
    EXPECT_EQ(Shown(), (std::vector<wxString>{"error: S4 PWR ON", U(IncompleteWriteText)}));
    EXPECT_EQ(Status(), "Error escribiendo el dispositivo");
}

TEST_F(ControllerFrameTest, ATestCellWritesTheProgramOnceAndRunsTheRowsElement)
{
    StartSimulator();
    Program().Load(ValidProgram);
    const int testColumn = Grid(ListKind::Buttons)->GetNumberCols() - 1;

    ClickCell(ListKind::Buttons, 0, testColumn);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    // The test's window is gone in a moment: the status bar keeps the outcome.
    EXPECT_EQ(Status(), "Probado: LISTA DE BOTONES, fila 1");
    auto commands = SimCommands();
    EXPECT_EQ(CountOf(commands, "@"), 1);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "T B1");
    EXPECT_EQ(Grid(ListKind::Buttons)->GetSelectedRows(), wxArrayInt(1, 0));
    EXPECT_EQ(Grid(ListKind::Buttons)->GetGridCursorCol(), testColumn);

    // The program did not change: the second test only tests.
    ClickCell(ListKind::SerialCommands, 0, Grid(ListKind::SerialCommands)->GetNumberCols() - 1);
    commands = SimCommands();
    EXPECT_EQ(CountOf(commands, "@"), 1);
    EXPECT_EQ(commands.back(), "T S4");
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Status(), "Probado: LISTA DE COMANDOS SERIAL, fila 1");
}

// A row's test checks only its own list: a raw code of another list that the controller refuses
// is left out of the rewrite before the test. The user reads what was left out and that the
// controller holds an incomplete program; the status bar never says the test went well.
TEST_F(ControllerFrameTest, ATestWhoseRewriteLeftALineOutIsNoSuccess)
{
    StartSimulator();
    std::vector<std::string> program = ValidProgram;
    for (std::string& line : program)
        if (line.rfind("C5 ", 0) == 0)
            line = "C5 0A1";
    Program().Load(program);

    ClickCell(ListKind::Buttons, 0, Grid(ListKind::Buttons)->GetNumberCols() - 1);
    const auto messages = Shown();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].StartsWith("error en longitud de crudo serializado")) << messages[0];
    EXPECT_EQ(messages[1], U(IncompleteWriteText));
    EXPECT_FALSE(Status().StartsWith("Probado")) << Status();
    EXPECT_EQ(Status(), "Error escribiendo el dispositivo al probar LISTA DE BOTONES, fila 1");
    const auto commands = SimCommands();
    EXPECT_EQ(CountOf(commands, "D5"), 0);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "T B1");
}

TEST_F(ControllerFrameTest, ATestCellOnAListWithABadCellShowsTheCheckAndSendsNothing)
{
    StartSimulator();
    Program().Load({"M2 N3 D50", "M7 N3"});
    Grid(ListKind::Macros)->SetCellValue(1, 1, "7a");
    frame->Actions().TestRow(List(ListKind::Macros), 0);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(Shown()[0].StartsWith("Error de sintaxis:\n"));
    EXPECT_EQ(Grid(ListKind::Macros)->GetGridCursorRow(), 1);
    EXPECT_TRUE(SimCommands().empty());
}

TEST_F(ControllerFrameTest, ALearnCellFillsTheRowWithTheCodeTheControllerLearnt)
{
    StartSimulator();
    Program().Load({"N3 00FF00FF R 2", "C5"});
    NewAlias("12");
    Program().SetModified(false);

    ClickCell(ListKind::NecCommands, 0, 5);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    const wxString learnt = Cell(ListKind::NecCommands, 0, 2);
    EXPECT_NE(learnt, "00FF00FF");
    EXPECT_TRUE(learnt.StartsWith("20DF")) << learnt;
    EXPECT_TRUE(List(ListKind::NecCommands).IsModified());
    EXPECT_EQ(Status(), U("Código aprendido en LISTA DE COMANDOS INFRARROJOS NEC, fila 1"));

    frame->Actions().LearnRow(List(ListKind::RawCommands), 0);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    const std::string raw = List(ListKind::RawCommands).Model().RawCode(0);
    EXPECT_EQ(raw.size(), 1024u);
    EXPECT_NE(raw, std::string(1024, 'F'));

    frame->Actions().LearnRow(List(ListKind::IrAliases), 0);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    EXPECT_EQ(Cell(ListKind::IrAliases, 0, 2).size(), 8u);
    EXPECT_NE(Cell(ListKind::IrAliases, 0, 2), "");
    EXPECT_EQ(Status(), U("Código aprendido en LISTA DE ALIAS INFRARROJOS, fila 1"));

    const auto commands = SimCommands();
    for (const char* sent : {"N3 L", "N", "C5", "U5", "A12 L", "A"})
        EXPECT_EQ(CountOf(commands, sent), 1) << sent;
}

TEST_F(ControllerFrameTest, ALearnCellWithoutAControllerFillsOnlyEmptyCodes)
{
    NoController();
    Program().Load({"A12 00FF00FF", "N3 00FF00FF R 2"});
    NewAlias("13");
    Program().SetModified(false);
    frame->Actions().LearnRow(List(ListKind::IrAliases), 0);
    frame->Actions().LearnRow(List(ListKind::IrAliases), 1);
    frame->Actions().LearnRow(List(ListKind::NecCommands), 0);
    EXPECT_EQ(Cell(ListKind::IrAliases, 0, 2), "00FF00FF");
    EXPECT_EQ(Cell(ListKind::IrAliases, 1, 2), "FFFFFFFF");
    EXPECT_EQ(Cell(ListKind::NecCommands, 0, 2), "00FF00FF");
    EXPECT_TRUE(List(ListKind::IrAliases).IsModified());
    ASSERT_EQ(Shown().size(), 3u);
    for (const wxString& message : Shown())
        EXPECT_TRUE(message.StartsWith("hardware not found")) << message;
}

TEST_F(ControllerFrameTest, ALearnCellWithABadNumberShowsTheCheckAndSendsNothing)
{
    StartSimulator();
    Program().Load({"A12 00FF00FF"});
    Program().SetModified(false);
    Grid(ListKind::IrAliases)->SetCellValue(0, 1, "x");
    frame->Actions().LearnRow(List(ListKind::IrAliases), 0);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(Shown()[0].StartsWith("Error de sintaxis:\n"));
    EXPECT_TRUE(SimCommands().empty());
}

}  // namespace tramelo
