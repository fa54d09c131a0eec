// vistrel-cli run as the installer runs it: a real process, its output and exit status.
#include "tests/mapper/project/test_support.h"
#include "tests/support/child_process.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vistrel {
namespace {

using test::Fixtures;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

struct Outcome {
    int status;
    std::string output;  // stdout and stderr together
};

// Standard error joins standard output, as a terminal shows them.
suite::test::ChildOptions Joined()
{
    suite::test::ChildOptions options;
    options.errorIntoOutput = true;
    return options;
}

// Runs the program to its end and returns both streams as one text. Tests that must tell the
// streams apart or send a signal start a ChildProcess themselves.
Outcome RunCli(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{VISTREL_CLI};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const suite::test::ChildOutcome outcome = suite::test::RunChild(command, Joined());
    return {outcome.status, outcome.output};
}

TEST(VistrelCli, HelpAndUsageErrors)
{
    // The exit statuses checked throughout: 0 for success, 1 when the work itself failed, 2 for a
    // wrong command line and 130 for a cancelled run.
    const Outcome help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("check PROYECTO.xml"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("copy PROYECTO.xml CARPETA"), std::string::npos);
    EXPECT_EQ(RunCli({"check", "--help"}).status, 0);

    // In order: no command, an unknown one, a missing file name, one file too many, a copy without
    // its folder, an option without its value, and a port out of range.
    const std::vector<std::string> usageErrors[] = {{},
                                                    {"dibujar"},
                                                    {"check"},
                                                    {"check", "a.xml", "b.xml"},
                                                    {"copy", "a.xml"},
                                                    {"serve", "a.xml", "--port"},
                                                    {"serve", "a.xml", "--port=0"}};
    for (const auto& arguments : usageErrors)
        EXPECT_EQ(RunCli(arguments).status, 2) << testing::PrintToString(arguments);

    // A file name that begins with "-" comes after "--"; otherwise it is an unknown option.
    const Outcome unknown = RunCli({"check", "-x.xml"});
    EXPECT_EQ(unknown.status, 2);
    // rfind from position 0 finds the text only at the very start, so the message has to be the
    // first thing printed.
    EXPECT_EQ(unknown.output.rfind("vistrel-cli check: opción desconocida \"-x.xml\"\n", 0), 0u)
        << unknown.output;
    const Outcome named = RunCli({"check", "--", "-x.xml"});
    // After "--" the name is taken as a file, so the failure is that of the check, 1, and no
    // longer a usage error.
    EXPECT_EQ(named.status, 1);
    EXPECT_NE(named.output.find("-x.xml"), std::string::npos) << named.output;
}

TEST(VistrelCli, CheckPassesACleanProject)
{
    const Outcome outcome = RunCli({"check", Fixtures() / "card" / "proyecto.xml"});
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("sin problemas (2 páginas)"), std::string::npos)
        << outcome.output;
}

TEST(VistrelCli, CheckReportsEveryProblem)
{
    TempFolder folder;
    // Page 1 gets a real picture, so every problem reported for it comes from its commands and
    // regions.
    std::filesystem::copy_file(Fixtures() / "card" / "inicio.png", folder / "inicio.png");
    WriteFileBytes(folder / "roto.png", "no es una imagen");
    // Each fault here leads to one expected line. A blank installation name counts as undefined.
    // Region 1 has two faults, the unknown page and the missing address for "bt". Region 2 lacks
    // the spaces after the commas that the coordinates of the others have.
    WriteFileBytes(
        folder / "p.xml",
        "<qremoto versionFormato=\"12.10\" instalacion=\" \" paginaInicial=\"Portada\">\n"
        "<paginas>\n"
        "<pagina nombre=\"Inicio\" imagen=\"inicio.png\" ancho=\"4\" alto=\"3\">\n"
        "  <comandoInicial><comando sector=\"\" codigo=\"3\" pagina=\"\"/></comandoInicial>\n"
        "  <regiones>\n"
        "    <region><coords>1, 2, 3, 4</coords><comando pagina=\"Cocina\" "
        "tipoComunicacion=\"bt\"/></region>\n"
        "    <region><coords>1,2,3,4</coords><comando sector=\"S\" codigo=\"1\" "
        "pagina=\"/back\"/></region>\n"
        "    <region><coords>5, 6, 7, 8</coords><comando/></region>\n"
        "  </regiones>\n"
        "</pagina>\n"
        "<pagina nombre=\"/back\" imagen=\"falta.png\"/>\n"
        "<pagina nombre=\"Inicio\" imagen=\"roto.png\"/>\n"
        "<pagina nombre=\"Fuera\" imagen=\"../p.xml\"/>\n"
        "<pagina nombre=\"\" imagen=\"\"/>\n"
        "</paginas></qremoto>\n");
    const Outcome outcome = RunCli({"check", folder / "p.xml"});
    EXPECT_EQ(outcome.status, 1);
    // Two problems of the project, five inside page 1, two each for pages 2 and 3 and one each for
    // pages 4 and 5 make 13. Page 5 has an empty picture name too, but only its empty page name is
    // reported.
    const char* expected[] = {
        "proyecto: Se debe definir el nombre de la instalacion",
        "proyecto: la página inicial \"Portada\" no es ninguna página",
        "página 1 \"Inicio\", función inicial: Se debe definir el nombre del sector",
        "página 1 \"Inicio\", región 1: salta a \"Cocina\", que no es ninguna página",
        "página 1 \"Inicio\", región 1: Se debe definir la MacAddress",
        "página 1 \"Inicio\", región 2: coordenadas ilegibles \"1,2,3,4\"",
        "página 1 \"Inicio\", región 3: Se debe definir el código",
        "página 2 \"/back\": El nombre no puede ser /back",
        "página 2 \"/back\": falta la imagen \"falta.png\" en la carpeta del proyecto",
        "página 3 \"Inicio\": otra página anterior tiene el mismo nombre",
        "página 3 \"Inicio\": la imagen \"roto.png\" no se puede leer como PNG",
        "página 4 \"Fuera\": la imagen \"../p.xml\" no es un nombre de archivo sin carpeta",
        "página 5 \"\": El nombre no puede estar vacío",
        "13 problemas",
    };
    // The lines are looked for one by one, without regard to order; the total at the end shows
    // that nothing else was reported.
    for (const char* line : expected)
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n--- output:\n"
                                                                << outcome.output;
    // A colon straight after the page name marks a problem of the page itself; those of its
    // commands and regions name the place first.
    EXPECT_EQ(outcome.output.find("página 1 \"Inicio\":"), std::string::npos)
        << "its picture is there";
}

TEST(VistrelCli, CheckRefusesAnInvalidFile)
{
    TempFolder folder;
    // Well-formed XML with the right root element but another format version: the file is refused
    // as a whole, and with status 1, since the command line was right.
    WriteFileBytes(folder / "p.xml", "<qremoto versionFormato=\"9\"/>");
    const Outcome outcome = RunCli({"check", folder / "p.xml"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("Archivo inválido"), std::string::npos) << outcome.output;
}

TEST(VistrelCli, CopyPutsTheProjectAndItsPicturesOnTheCard)
{
    TempFolder card;
    const auto project = Fixtures() / "card" / "proyecto.xml";
    const Outcome outcome = RunCli({"copy", project, card.Text()});
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    // On the card the project is called qrcd.xml whatever its own file name, with its bytes
    // unchanged.
    EXPECT_EQ(ReadFileBytes(card / "qrcd.xml"), ReadFileBytes(project));
    for (const char* picture : {"inicio.png", "luces.png"})
        EXPECT_EQ(ReadFileBytes(card / picture), ReadFileBytes(Fixtures() / "card" / picture))
            << picture;
    // The project and two pictures, and no temporary file beside them. The empty braces give the
    // end iterator of the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(card.Path()), {}), 3);

    // A card folder that does not exist is a failed copy, not a usage error.
    EXPECT_EQ(RunCli({"copy", project, card / "no-existe"}).status, 1);
}

TEST(VistrelCli, CopyReportsAMissingPictureAndCopiesTheRest)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "card");
    std::filesystem::copy_file(Fixtures() / "card" / "proyecto.xml", folder / "proyecto.xml");
    // inicio.png is left out on purpose: the project names both pictures, and only this one can be
    // copied.
    std::filesystem::copy_file(Fixtures() / "card" / "luces.png", folder / "luces.png");
    // An older project already on the card shows whether the copy holds back the new one.
    WriteFileBytes(folder / "card" / "qrcd.xml", "anterior");
    const Outcome outcome = RunCli({"copy", folder / "proyecto.xml", folder / "card"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("vistrel-cli copy: inicio.png: "), std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("vistrel-cli copy: qrcd.xml: no se copió porque faltan "
                                  "imágenes en la tarjeta"),
              std::string::npos)
        << outcome.output;
    // The closing success message must not appear beside the errors.
    EXPECT_EQ(outcome.output.find("concluída"), std::string::npos) << outcome.output;
    // Pictures go first and the project last, only when all of them are there: the card never
    // holds a project whose pictures are missing.
    EXPECT_EQ(ReadFileBytes(folder / "card" / "qrcd.xml"), "anterior") << "not replaced";
    // The missing picture does not stop the others from being copied.
    EXPECT_TRUE(std::filesystem::exists(folder / "card" / "luces.png"));
}

// Links planted in the card folder: the copy replaces the links themselves and writes nothing
// outside the card.
TEST(VistrelCli, CopyReplacesLinksInTheCardFolderAndWritesNothingOutside)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "card");
    std::filesystem::create_directory(folder / "outside");
    WriteFileBytes(folder / "outside" / "profile", "perfil");
    WriteFileBytes(folder / "outside" / "photo.png", "foto");
    // A relative link is resolved from the folder that holds it, so from card/ this leads to
    // outside/profile.
    std::filesystem::create_symlink("../outside/profile", folder / "card" / "qrcd.xml");
    std::filesystem::create_symlink("../outside/photo.png", folder / "card" / "luces.png");
    const auto project = Fixtures() / "card" / "proyecto.xml";

    const Outcome outcome = RunCli({"copy", project, folder / "card"});

    EXPECT_EQ(outcome.status, 0) << outcome.output;
    // A copy that opened the existing names for writing would follow the links and change these
    // two files.
    EXPECT_EQ(ReadFileBytes(folder / "outside" / "profile"), "perfil");
    EXPECT_EQ(ReadFileBytes(folder / "outside" / "photo.png"), "foto");
    // symlink_status looks at the entry itself. A plain is_regular_file on the path would follow a
    // link that was still there and pass all the same.
    for (const char* name : {"qrcd.xml", "luces.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(
            std::filesystem::symlink_status(folder / "card" / name)))
            << name;
    EXPECT_EQ(ReadFileBytes(folder / "card" / "qrcd.xml"), ReadFileBytes(project));
    EXPECT_EQ(ReadFileBytes(folder / "card" / "luces.png"),
              ReadFileBytes(Fixtures() / "card" / "luces.png"));
}

// Progress goes to standard error, as plain lines in a log and as one line redrawn in place on
// a terminal; standard output keeps the result alone.
TEST(VistrelCli, CopyShowsItsProgressOnStandardErrorOnly)
{
    // With 0 columns standard error is no terminal, with 80 it is one. The streams are not joined
    // here, so each can be checked by itself.
    for (const int terminalColumns : {0, 80}) {
        TempFolder card;
        suite::test::ChildOptions options;
        options.errorTerminalColumns = terminalColumns;
        suite::test::ChildProcess copy(
            {VISTREL_CLI, "copy", Fixtures() / "card" / "proyecto.xml", card.Text()}, options);
        ASSERT_EQ(copy.Wait(), 0) << copy.Error();
        // Compared as a whole, so a single line of progress on standard output would fail the
        // test.
        EXPECT_EQ(copy.Output(),
                  "Operación concluída: qrcd.xml y 2 imágenes en " + card.Text() + "\n");
        // The total counts the project file too: two pictures and qrcd.xml make 3.
        EXPECT_NE(copy.Error().find("Copiando inicio.png (1 de 3)"), std::string::npos)
            << copy.Error();
        // A carriage return is what redraws the line in place, so it must appear on a terminal and
        // never in a log.
        EXPECT_EQ(copy.Error().find('\r') != std::string::npos, terminalColumns > 0)
            << copy.Error();
    }
}

// A picture far larger than memory should hold is copied in pieces.
TEST(VistrelCli, CopyOfAHugePictureKeepsMemorySmall)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "card");
    WriteFileBytes(folder / "p.xml",
                   "<qremoto versionFormato=\"12.10\" instalacion=\"Casa\"><paginas>\n"
                   "<pagina nombre=\"grande\" imagen=\"grande.png\" ancho=\"4\" alto=\"3\"/>\n"
                   "</paginas></qremoto>\n");
    // Above what the page loader reads (it then shows a blank page), so only the copy reads it.
    constexpr std::uintmax_t size = std::uintmax_t{320} << 20;
    // The file holds only zeros and is no PNG; the copy hands on the bytes without looking at what
    // they are.
    WriteFileBytes(folder / "grande.png", "");
    std::filesystem::resize_file(folder / "grande.png", size);  // sparse: no disk to read

    suite::test::ChildProcess copy({VISTREL_CLI, "copy", folder / "p.xml", folder / "card"},
                                   Joined());
    ASSERT_EQ(copy.Wait(), 0) << copy.Output();
    EXPECT_EQ(std::filesystem::file_size(folder / "card" / "grande.png"), size);
    // The limit of 64 MiB is a fifth of the picture's 320 MiB, so a copy that held the whole file
    // in memory could not stay below it.
    EXPECT_LT(copy.PeakKilobytes(), 64 * 1024) << "peak memory in kB";
}

// Ctrl+C in the middle of a large picture: the card keeps the pictures copied before it, no
// half-written file under a hidden name, and no project file that names missing pictures.
TEST(VistrelCli, CtrlCOrSigtermCancelsACopyAndLeavesNoHalfFile)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        TempFolder folder;
        std::filesystem::create_directory(folder / "card");
        WriteFileBytes(folder / "p.xml",
                       "<qremoto versionFormato=\"12.10\" instalacion=\"Casa\"><paginas>\n"
                       "<pagina nombre=\"a\" imagen=\"a.png\" ancho=\"4\" alto=\"3\"/>\n"
                       "<pagina nombre=\"b\" imagen=\"b.png\" ancho=\"4\" alto=\"3\"/>\n"
                       "</paginas></qremoto>\n");
        // Sparse, and above what the page loader reads: only the copy takes long.
        constexpr std::uintmax_t size = std::uintmax_t{256} << 20;
        // Two large pictures, so that a signal sent during the first one finds plenty of work
        // still to do.
        for (const char* picture : {"a.png", "b.png"}) {
            WriteFileBytes(folder / picture, "");
            std::filesystem::resize_file(folder / picture, size);
        }

        suite::test::ChildProcess copy({VISTREL_CLI, "copy", folder / "p.xml", folder / "card"});
        // The signal may only go out once this line has appeared; sent earlier, it could reach the
        // process before the copy has begun.
        ASSERT_TRUE(copy.WaitForError("Copiando a.png (1 de 3)")) << copy.Error();
        // 130 is 128 plus the number of SIGINT, and SIGTERM is expected to give the same status.
        EXPECT_EQ(copy.Signal(signal), 130) << copy.Error();
        EXPECT_NE(copy.Error().find("Copia cancelada\n"), std::string::npos) << copy.Error();
        EXPECT_EQ(copy.Output(), "");
        // The first picture may be finished by the time the signal takes effect, so the test
        // accepts both its absence and its full size. Any other name, such as a temporary file or
        // qrcd.xml, fails.
        for (const auto& entry : std::filesystem::directory_iterator(folder / "card")) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "a.png" || name == "b.png") << name;
            EXPECT_EQ(entry.file_size(), size) << name << " is whole or not there";
        }
    }
}

// Names from a project file reach the terminal with their control bytes escaped: a picture
// name could otherwise retitle or clear the terminal.
TEST(VistrelCli, ControlBytesFromTheProjectNeverReachTheTerminal)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "card");
    WriteFileBytes(folder / "p.xml",
                   "<qremoto versionFormato=\"12.10\" instalacion=\"Casa\"><paginas>\n"
                   "<pagina nombre=\"x\x1b]0;pwned\x07\" imagen=\"a\x1b[2J.png\" ancho=\"4\" "
                   "alto=\"3\"/>\n</paginas></qremoto>\n");
    // Neither command finds the picture, so both have to print its name, and that is where the
    // escaping is seen.
    for (const char* command : {"check", "copy"}) {
        std::vector<std::string> arguments{command, folder / "p.xml"};
        // Only copy takes a folder as its second argument; check would refuse it as a usage error.
        if (std::string(command) == "copy")
            arguments.push_back(folder / "card");
        const Outcome outcome = RunCli(arguments);
        EXPECT_EQ(outcome.status, 1) << command;
        EXPECT_EQ(outcome.output.find('\x1b'), std::string::npos) << command << outcome.output;
        EXPECT_EQ(outcome.output.find('\x07'), std::string::npos) << command << outcome.output;
        // The doubled backslash stands for the four printable characters \x1b, so the name is
        // still told, in a form that does nothing to the terminal.
        EXPECT_NE(outcome.output.find("a\\x1b[2J.png"), std::string::npos)
            << command << outcome.output;
    }
}

// A project whose folder holds a link to a picture outside it, and a page picture named like
// the project file on the card: neither may reach the card or the device.
class LinkedAndShadowingPictures : public testing::Test {
protected:
    // Makes three folders: "proyecto" with the project and its pictures, "fuera" with the file the
    // link leads to, and "card" as the target of a copy. Each test then writes the project it
    // needs with WriteProject.
    LinkedAndShadowingPictures()
    {
        std::filesystem::create_directories(folder / "proyecto");
        std::filesystem::create_directories(folder / "fuera");
        std::filesystem::create_directories(folder / "card");
        std::filesystem::copy_file(Fixtures() / "card" / "inicio.png",
                                   folder / "proyecto" / "inicio.png");
        // A real picture behind the link, so that it can only be refused for being a link and not
        // for its content.
        std::filesystem::copy_file(Fixtures() / "card" / "luces.png",
                                   folder / "fuera" / "secreto.png");
        std::filesystem::create_symlink(folder / "fuera" / "secreto.png",
                                        folder / "proyecto" / "enlace.png");
        // Differs from qrcd.xml only in case, and on a file system that ignores case, as FAT does,
        // the two are the same file.
        WriteFileBytes(folder / "proyecto" / "QRCD.XML", "no es una imagen");
    }

    // Writes one page for each picture, with the picture's file name as the page name too. The
    // names go into the XML as they are, so they must not hold quotes, "&" or "<".
    void WriteProject(const std::vector<std::string>& pictures)
    {
        std::string pages;
        for (const std::string& picture : pictures)
            pages += "<pagina nombre=\"" + picture + "\" imagen=\"" + picture +
                     "\" ancho=\"4\" alto=\"3\"/>\n";
        WriteFileBytes(ProjectFile(),
                       "<qremoto versionFormato=\"12.10\" instalacion=\"Casa\"><paginas>\n" +
                           pages + "</paginas></qremoto>\n");
    }

    // The project has to lie beside its pictures, because their names are looked up in its own
    // folder.
    std::filesystem::path ProjectFile() const { return folder / "proyecto" / "p.xml"; }

    TempFolder folder;
};

TEST_F(LinkedAndShadowingPictures, CheckSaysWhyTheyCannotBeHandedOn)
{
    WriteProject({"inicio.png", "enlace.png", "QRCD.XML"});
    const Outcome outcome = RunCli({"check", ProjectFile()});
    EXPECT_EQ(outcome.status, 1);
    // Pages are counted from 1, so the sound inicio.png is page 1 and has no line. The content of
    // QRCD.XML is no image either, but its name already rules it out, and the total stays at 2.
    const char* expected[] = {
        "página 2 \"enlace.png\": la imagen \"enlace.png\" es un enlace simbólico: el dispositivo "
        "y la tarjeta solo "
        "reciben archivos que están en la carpeta del proyecto",
        "página 3 \"QRCD.XML\": la imagen \"QRCD.XML\" tiene el nombre que el proyecto lleva en la "
        "tarjeta (qrcd.xml) "
        "y lo sobrescribiría",
        "2 problemas",
    };
    for (const char* line : expected)
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n--- output:\n"
                                                                << outcome.output;
}

TEST_F(LinkedAndShadowingPictures, CopyLeavesThemOutAndFails)
{
    WriteProject({"inicio.png", "enlace.png", "QRCD.XML"});
    const Outcome outcome = RunCli({"copy", ProjectFile(), folder / "card"});
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("enlace.png: es un enlace simbólico"), std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("QRCD.XML: tiene el nombre del proyecto en la tarjeta"),
              std::string::npos)
        << outcome.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "card" / "qrcd.xml"))
        << "no project whose pictures are missing, and not one overwritten by a picture";
    // The one picture that may be handed on is still copied, although the run as a whole fails.
    EXPECT_TRUE(std::filesystem::exists(folder / "card" / "inicio.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "card" / "enlace.png"))
        << "nothing from outside the folder";
    EXPECT_FALSE(std::filesystem::exists(folder / "card" / "QRCD.XML"));
}

// A port that nothing on this machine uses at the moment, for the UDP request and the TCP
// connection back.
int FreePort()
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Loopback only, and the port stays zero from the initialisation, which asks the system to
    // choose one.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname reads this as the room available and writes back the size used; the address it
    // fills in holds the chosen port.
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// How a serve ended once its device is done; a serve still waiting (the device never reached
// it) is stopped rather than left to hold the test.
int ServeStatus(suite::test::ChildProcess& serve)
{
    // -1 means that the time ran out. The 30 seconds are more than the 20 the device gets, so a
    // device that gives up has ended before the serve is stopped.
    const int status = serve.Wait(std::chrono::seconds(30));
    return status == -1 ? serve.Signal(SIGTERM) : status;
}

TEST(VistrelCli, ServeHandsTheProjectToADevice)
{
    TempFolder phone;
    const auto project = Fixtures() / "card" / "proyecto.xml";
    // One number serves for both: the device sends its request to this UDP port and listens on the
    // TCP port of the same number.
    const std::string port = std::to_string(FreePort());
    // The simulated handheld repeats its request every second until vistrel-cli answers.
    suite::test::ChildProcess serve({VISTREL_CLI, "serve", project, "--port", port}, Joined());
    // The device starts only when the serve says it is waiting. RunChild then blocks until the
    // device has finished.
    ASSERT_TRUE(serve.WaitForOutput("Esperando conexión")) << serve.Output();
    const suite::test::ChildOutcome device = suite::test::RunChild(
        {HANDHELD_SIM, "--udp-port", port, "--tcp-port", port, "--timeout", "20", phone.Text()},
        Joined());
    // Comes before the assertion on the device, which leaves the test at once when it fails; by
    // then the serve has ended or been stopped.
    EXPECT_EQ(ServeStatus(serve), 0) << serve.Output();
    ASSERT_EQ(device.status, 0) << device.output;
    EXPECT_NE(serve.Output().find("Operación concluída"), std::string::npos) << serve.Output();
    // The device stores the project under the same name as the card does.
    EXPECT_EQ(ReadFileBytes(phone / "qrcd.xml"), ReadFileBytes(project));
    for (const char* picture : {"inicio.png", "luces.png"})
        EXPECT_EQ(ReadFileBytes(phone / picture), ReadFileBytes(Fixtures() / "card" / picture))
            << picture;
}

TEST_F(LinkedAndShadowingPictures, ServeRefusesAPictureNamedLikeTheCardProject)
{
    WriteProject({"inicio.png", "QRCD.XML"});
    const std::filesystem::path phone = folder / "phone";
    std::filesystem::create_directories(phone);
    const std::string port = std::to_string(FreePort());
    suite::test::ChildProcess serve({VISTREL_CLI, "serve", ProjectFile(), "--port", port},
                                    Joined());
    ASSERT_TRUE(serve.WaitForOutput("Esperando conexión")) << serve.Output();
    const suite::test::ChildOutcome device = suite::test::RunChild(
        {HANDHELD_SIM, "--udp-port", port, "--tcp-port", port, "--timeout", "20", phone}, Joined());
    EXPECT_EQ(ServeStatus(serve), 1) << serve.Output();
    // Both outputs are searched together, so the message counts whichever of the two processes
    // prints it.
    const std::string output = serve.Output() + device.output;
    EXPECT_NE(output.find("no pude abrir el archivo QRCD.XML"), std::string::npos) << output;
    // Unlike a copy to the card, a serve still hands over the project when a picture is refused;
    // only the status tells of the failure. The equal bytes also show that the picture did not
    // take the project's place.
    EXPECT_EQ(ReadFileBytes(phone / "qrcd.xml"), ReadFileBytes(ProjectFile()));
    EXPECT_FALSE(std::filesystem::exists(phone / "QRCD.XML"));
}

TEST(VistrelCli, CtrlCOrSigtermCancelsAServeThatWaitsForTheDevice)
{
    const auto project = Fixtures() / "card" / "proyecto.xml";
    for (const int signal : {SIGINT, SIGTERM}) {
        const std::string port = std::to_string(FreePort());
        // The port is given here in its other form, joined with "=", and the waiting line below
        // has to name the same number.
        suite::test::ChildProcess serve({VISTREL_CLI, "serve", project, "--port=" + port},
                                        Joined());
        ASSERT_TRUE(serve.WaitForOutput("Esperando conexión . . . (UDP " + port + ")\n"))
            << serve.Output();
        // No device is ever started, so only the signal can end the wait, with the same status as
        // a cancelled copy.
        EXPECT_EQ(serve.Signal(signal), 130) << serve.Output();
        EXPECT_NE(serve.Output().find("Transferencia cancelada\n"), std::string::npos)
            << serve.Output();
    }
}

TEST(VistrelCli, ServeRefusesAFileThatIsNoProject)
{
    TempFolder folder;
    WriteFileBytes(folder / "p.xml", "<html/>");
    // The file is refused before any waiting begins; otherwise this call, which runs until the
    // process ends, would not return.
    const Outcome outcome = RunCli({"serve", folder / "p.xml"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("Archivo inválido"), std::string::npos) << outcome.output;
    // 70000 is above the highest port, 65535. The file is invalid as well, which alone gives 1, so
    // status 2 shows that the command line is judged first.
    EXPECT_EQ(RunCli({"serve", folder / "p.xml", "--port", "70000"}).status, 2);
}

}  // namespace
}  // namespace vistrel
