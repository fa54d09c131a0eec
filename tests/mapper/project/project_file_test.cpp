/*
 * Saves, loads and reloads project files in temporary folders and checks three things: the exact
 * bytes written, what a lenient read makes of missing or odd parts, and how refused reads and
 * failed saves leave the project and the disk. Most reading tests build a text with File, load it
 * through ReadText and then look at the Project or at what ProjectFileText makes of it. A project
 * carries its own file path, so a save goes to wherever the last read or SetFilePath pointed. The
 * number grammar of region coordinates is tested apart, without any file.
 */
#include "mapper/project/project_file.h"
#include "mapper/project/coords_text.h"
#include "tests/mapper/project/test_support.h"
#include "tests/support/file_size_limit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vistrel {
namespace {

using suite::test::FileSizeLimit;
using test::Fixtures;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// Puts a \r before each \n without looking at the character in front, so the input must use bare
// \n: "a\r\n" would come out as "a\r\r\n". Comparing ProjectFileText with the result pins CRLF
// line ends in saved files.
std::string Crlf(const std::string& text)
{
    std::string result;
    for (char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

// Pastes its arguments in unescaped, so callers pass ready XML and can also pass faulty values on
// purpose. With no pages the text holds an opened and closed paginas element, not the self-closing
// form that a save writes.
std::string File(const std::string& version, const std::string& rootAttributes,
                 const std::string& pages)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qremoto versionFormato=\"" + version +
           "\" " + rootAttributes + ">\n<paginas>\n" + pages + "</paginas>\n</qremoto>\n";
}

// Each call writes over the same p.xml, so a second call in a test replaces the first file. The
// returned project keeps that path, which is why a later WriteProject on it also lands in p.xml. A
// refused text leaves as a ProjectFileError.
Project ReadText(const TempFolder& folder, const std::string& text,
                 std::vector<std::string>* notes = nullptr)
{
    WriteFileBytes(folder / "p.xml", text);
    Project project;
    ReadProject(folder / "p.xml", project, notes);
    return project;
}

TEST(ProjectFile, WrittenThenReadEqualsTheOriginal)
{
    TempFolder folder;
    Project project;
    project.SetFilePath(folder / "casa.xml");
    project.SetInstallation("Casa <Sur> & \"jardín\" 'ñ'");
    project.SetInitialPage("Luces");
    project.SetScreenOrientation(Orientation::Vertical);
    // The page in the middle gets the name set as the initial page. The region count p * 2 gives
    // pages with 0, 2 and 4 regions, so the round trip covers an empty list as well.
    for (int p = 0; p < 3; ++p) {
        auto page = std::make_unique<Page>(p == 1 ? "Luces" : "Página " + std::to_string(p));
        page->SetPicture(320, 480, "pantalla" + std::to_string(p) + ".png", folder.Path());
        page->SetInitialFunction({"Sala", "1" + std::to_string(p), "", "wifi", ""});
        // For r = 3 the corner values are -21, 9, 103 and -40: a negative number and a vertical
        // pair in falling order both have to survive. The angle brackets in the sector name need
        // escaping in XML.
        for (int r = 0; r < p * 2; ++r)
            page->AddRegion(Region(-r * 7, 3 * r, 100 + r, -40,
                                   {"S<>", std::to_string(r), "/back", "bt", "00:1A"}));
        project.AddPage(std::move(page));
    }
    WriteProject(project);
    EXPECT_FALSE(project.IsModified());

    Project read;
    ReadProject(project.FilePath(), read);
    EXPECT_TRUE(read.Equals(project));
    EXPECT_FALSE(read.IsModified());
    EXPECT_EQ(read.PageAt(0).Picture().Width(), 320) << "missing pictures keep the stored size";
}

TEST(ProjectFile, FixtureIsWrittenBackByteForByte)
{
    TempFolder folder;
    const auto fixture = Fixtures() / "card" / "proyecto.xml";
    Project project;
    ReadProject(fixture, project);
    ASSERT_EQ(project.PageCount(), 2u);
    EXPECT_EQ(project.Installation(), "Casa & jardín \"Sur\"");
    EXPECT_EQ(project.PageAt(0).Regions()[0].Left(), -15);
    EXPECT_EQ(project.PageAt(0).Picture().Width(), 4) << "the picture was found beside the file";
    // Compared in memory first, so a difference here points to the text itself and not to the
    // writing of the file.
    EXPECT_EQ(ProjectFileText(project), ReadFileBytes(fixture));

    // Reading set the path to the fixture, so without this line the save would write over the
    // fixture itself.
    project.SetFilePath(folder / "copia.xml");
    WriteProject(project);
    EXPECT_EQ(ReadFileBytes(folder / "copia.xml"), ReadFileBytes(fixture));
}

TEST(ProjectFile, EmptyProjectAndPageWithoutRegions)
{
    Project project;
    // An empty page list collapses to one self-closing element, and the root attributes are
    // written even when they are empty.
    EXPECT_EQ(ProjectFileText(project), Crlf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                             "<qremoto versionFormato=\"12.10\" instalacion=\"\" "
                                             "paginaInicial=\"\" orientacion=\"H\">\n"
                                             "    <paginas/>\n"
                                             "</qremoto>\n"));
    auto page = std::make_unique<Page>("P");
    // A width of 0 beside a height of 7 shows that each side is written as it stands. The expected
    // text also shows that a page without an initial function still gets a comando element with
    // five empty attributes.
    page->SetPictureBlank(0, 7, "");
    project.AddPage(std::move(page));
    EXPECT_EQ(ProjectFileText(project),
              Crlf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<qremoto versionFormato=\"12.10\" instalacion=\"\" paginaInicial=\"\" "
                   "orientacion=\"H\">\n"
                   "    <paginas>\n"
                   "        <pagina nombre=\"P\" imagen=\"\" ancho=\"0\" alto=\"7\">\n"
                   "            <comandoInicial>\n"
                   "                <comando sector=\"\" codigo=\"\" pagina=\"\" "
                   "tipoComunicacion=\"\" btMacAddress=\"\"/>\n"
                   "            </comandoInicial>\n"
                   "            <regiones/>\n"
                   "        </pagina>\n"
                   "    </paginas>\n"
                   "</qremoto>\n"));

    TempFolder folder;
    Project read = ReadText(folder, File("12.10", "", ""));
    EXPECT_EQ(read.PageCount(), 0u);
}

TEST(ProjectFile, LineBreaksAndTabsInTextsSurviveEverySave)
{
    TempFolder folder;
    // An XML parser turns a literal tab or line break inside an attribute into a space, so these
    // characters survive only as character references. The values mix a lone \r, a lone \n, a tab
    // and the pair \r\n, to show that none is merged or changed into another.
    const std::string file =
        File("12.10", "instalacion=\"Vieja &#13;o&#10;x&#9;y\" paginaInicial=\"A&#13;&#10;B\"",
             "<pagina nombre=\"A&#13;&#10;B\" imagen=\"\" ancho=\"1\" alto=\"1\">"
             "<comandoInicial><comando sector=\"s&#9;\" codigo=\"1\"/></comandoInicial>"
             "</pagina>\n");
    Project project = ReadText(folder, file);
    ASSERT_EQ(project.Installation(), "Vieja \ro\nx\ty");
    ASSERT_EQ(project.PageCount(), 1u);
    EXPECT_EQ(project.PageAt(0).Name(), "A\r\nB");

    // The references must be back in the saved text. Written raw, the characters would look right
    // in the file but come back as spaces on the next read.
    const std::string written = ProjectFileText(project);
    EXPECT_NE(written.find("instalacion=\"Vieja &#13;o&#10;x&#9;y\""), std::string::npos)
        << written;
    EXPECT_NE(written.find("sector=\"s&#9;\""), std::string::npos) << written;

    Project reread = ReadText(folder, written);
    EXPECT_EQ(reread.Installation(), project.Installation());
    EXPECT_EQ(reread.InitialPage(), "A\r\nB");
    ASSERT_EQ(reread.PageCount(), 1u);
    EXPECT_EQ(reread.PageAt(0).Name(), "A\r\nB");
    EXPECT_EQ(reread.PageAt(0).InitialFunction().sector, "s\t");
    EXPECT_EQ(ProjectFileText(reread), written) << "a second save changes nothing";
}

TEST(ProjectFile, OrientationIsVerticalOnlyForAnUpperCaseVInVersion1210)
{
    TempFolder folder;
    // The value V gives Vertical under 12.10 but Horizontal under 12.08, so the result depends on
    // the version as well as on the attribute. Lower case, empty and absent values fall back to
    // Horizontal without an error.
    const std::pair<std::string, Orientation> cases[] = {
        {File("12.10", "orientacion=\"V\"", ""), Orientation::Vertical},
        {File("12.10", "orientacion=\"v\"", ""), Orientation::Horizontal},
        {File("12.10", "orientacion=\"\"", ""), Orientation::Horizontal},
        {File("12.10", "", ""), Orientation::Horizontal},
        {File("12.08", "orientacion=\"V\"", ""), Orientation::Horizontal},
    };
    for (const auto& [text, orientation] : cases)
        EXPECT_EQ(ReadText(folder, text).ScreenOrientation(), orientation) << text;
}

TEST(ProjectFile, InvalidFilesAreRefusedAndLeaveTheChosenPath)
{
    TempFolder folder;
    const std::string fixture = ReadFileBytes(Fixtures() / "card" / "proyecto.xml");
    // Start tags that are never closed, 100000 levels deep. A reader that called itself once per
    // level could run out of stack here instead of reporting an error.
    std::string deeplyNested;
    for (int i = 0; i < 100000; ++i)
        deeplyNested += "<pagina>";
    // The binary case passes its length of 11 because the literal holds zero bytes, at which a
    // plain C string would end. Cutting 12 bytes off the fixture removes exactly the ten
    // characters of the closing qremoto tag and its CRLF, so everything but the end of the root is
    // intact.
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"not XML", "qremoto versionFormato=12.10"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
        {"truncated", fixture.substr(0, fixture.size() / 2)},
        {"cut before the root closes", fixture.substr(0, fixture.size() - 12)},
        {"other root", "<?xml version=\"1.0\"?><proyecto versionFormato=\"12.10\"/>"},
        {"no version", "<qremoto instalacion=\"Casa\"><paginas/></qremoto>"},
        {"unknown version", File("12.11", "", "")},
        {"version with blank", File("12.10 ", "", "")},
        {"nested 100000 deep", "<qremoto versionFormato=\"12.10\"><paginas>" + deeplyNested},
    };
    for (const auto& [what, text] : cases) {
        WriteFileBytes(folder / "p.xml", text);
        Project project;
        // Gives the project some content beforehand, so that the check for an empty installation
        // below proves that a refused read clears the old state.
        project.SetInstallation("Anterior");
        try {
            ReadProject(folder / "p.xml", project);
            ADD_FAILURE() << what << " was accepted";
        } catch (const ProjectFileError& error) {
            EXPECT_STREQ(error.what(), "Archivo inválido") << what;
        }
        // The path is taken over even though the read failed, and the project counts as modified
        // because no saved state matches it.
        EXPECT_EQ(project.FilePath(), folder / "p.xml") << what;
        EXPECT_TRUE(project.Installation().empty()) << what << ": the project was cleared";
        EXPECT_TRUE(project.IsModified()) << what << ": no saved copy";
    }
    Project project;
    EXPECT_THROW(ReadProject(folder / "no-existe.xml", project), ProjectFileError);
    EXPECT_THROW(ReadProject(folder.Path(), project), ProjectFileError);
    // Nobody writes into the FIFO: reading it must be refused, not wait for ever.
    ASSERT_EQ(::mkfifo((folder / "fifo.xml").c_str(), 0600), 0);
    EXPECT_THROW(ReadProject(folder / "fifo.xml", project), ProjectFileError);
}

TEST(ProjectFile, MissingPartsReadAsEmptyAndFollowingSiblingsAsPages)
{
    TempFolder folder;
    std::vector<std::string> notes;
    const Project project =
        ReadText(folder,
                 File("12.08", "",
                      "<pagina nombre=\"A\" imagen=\"a.png\" ancho=\"12\" alto=\"9\">\n"
                      "  <regiones>\n"
                      "    <region><coords>110, 60, 10, 20</coords></region>\n"
                      "    <!-- a comment -->\n"
                      "    <otra><comando codigo=\"4\"/></otra>\n"
                      "    <region><coords>1,2,3,4</coords><comando sector=\"S\"/></region>\n"
                      "  </regiones>\n"
                      "</pagina>\n"
                      "text between\n"
                      "<ajena nombre=\"B\"/>\n"),
                 &notes);
    EXPECT_TRUE(project.Installation().empty());
    // Any element beside pagina counts as a page whatever its name, so ajena becomes page B, while
    // the loose text between them is skipped. The same holds among the regions: otra counts as one
    // and the comment does not, which gives three.
    ASSERT_EQ(project.PageNames(), (std::vector<std::string>{"A", "B"}));
    const Page& a = project.PageAt(0);
    EXPECT_EQ(a.InitialFunction(), Function{});
    ASSERT_EQ(a.Regions().size(), 3u);
    // The file holds 110, 60, 10, 20. Both pairs are put in rising order, so the region reads as
    // left 10, top 20, right 110, bottom 60.
    EXPECT_EQ(a.Regions()[0], Region(10, 20, 110, 60));
    EXPECT_EQ(a.Regions()[1].BoundFunction().buttonNumber, "4");
    EXPECT_EQ(a.Regions()[1], Region(0, 0, 0, 0, {"", "4", "", "", ""}))
        << "no coords read as empty text";
    // The text 1,2,3,4 has no white space after its commas and does not parse. The region is kept
    // with all four values 0, and its function is still read.
    EXPECT_EQ(a.Regions()[2], Region(0, 0, 0, 0, {"S", "", "", "", ""}));
    EXPECT_EQ(notes.size(), 2u);

    const Page& b = project.PageAt(1);
    EXPECT_TRUE(b.Regions().empty());
    EXPECT_EQ(b.Picture().Width(), 0) << "no ancho or alto gives a 0 x 0 blank";
    EXPECT_EQ(b.Picture().Height(), 0);
    EXPECT_NE(ProjectFileText(project).find("ancho=\"0\" alto=\"0\""), std::string::npos);
}

TEST(ProjectFile, MissingPicturesGiveBlanksOfTheStoredSizeAndKeepIt)
{
    TempFolder folder;
    Project project = ReadText(
        folder, File("12.10", "",
                     "<pagina nombre=\"A\" imagen=\"falta.png\" ancho=\"123\" alto=\"45\"/>\n"
                     "<pagina nombre=\"B\" imagen=\"../card/inicio.png\" ancho=\"-5\" "
                     "alto=\"2000000000\"/>\n"));
    EXPECT_TRUE(project.PageAt(0).Picture().IsBlank());
    EXPECT_EQ(project.PageAt(0).Picture().Width(), 123);
    EXPECT_EQ(project.PageAt(0).Picture().Height(), 45);
    EXPECT_TRUE(project.PageAt(1).Picture().IsBlank()) << "a name with a folder is never opened";
    EXPECT_EQ(project.PageAt(1).Picture().Width(), 0) << "a negative size counts as 0";
    EXPECT_EQ(project.PageAt(1).Picture().Height(), 2000000000) << "a huge blank costs no memory";

    // The save writes the size held in memory: the -5 that was read as 0 is stored as 0, while 123
    // x 45 and the height of 2000000000 go back unchanged. The picture names are kept too,
    // although neither picture was loaded.
    WriteProject(project);
    const std::string text = ReadFileBytes(project.FilePath());
    EXPECT_NE(text.find("imagen=\"falta.png\" ancho=\"123\" alto=\"45\""), std::string::npos);
    EXPECT_NE(text.find("imagen=\"../card/inicio.png\" ancho=\"0\" alto=\"2000000000\""),
              std::string::npos);
}

TEST(ProjectFile, NegativeAndReversedCoordsSurviveAWrite)
{
    TempFolder folder;
    Project project =
        ReadText(folder, File("12.10", "",
                              "<pagina nombre=\"A\"><regiones><region tipo=\"rect\">"
                              "<coords>110, -60, -10, 20</coords></region></regiones></pagina>"));
    // Only the horizontal pair was reversed: 110 and -10 change places, while -60 and 20 are
    // already in order. The save then writes the sorted values, not the text that was read.
    EXPECT_EQ(project.PageAt(0).Regions()[0], Region(-10, -60, 110, 20));
    WriteProject(project);
    EXPECT_NE(ReadFileBytes(project.FilePath()).find("<coords>-10, -60, 110, 20</coords>"),
              std::string::npos);
}

TEST(CoordsText, Grammar)
{
    // The cases fit one rule: between two numbers stands a run of non-blank characters, whatever
    // they are, followed by white space. So "1; 2 x 3 -- 4" gives four numbers, but in "1 2 3 4"
    // the 2 and the 4 are taken as separators and too few numbers remain. Text after the fourth
    // number is ignored. 2147483648 is one above the 32-bit maximum and is refused, not wrapped
    // round.
    const std::pair<const char*, std::optional<Coords>> cases[] = {
        {"10, 20, 110, 60", Coords{10, 20, 110, 60}},
        {"  10 ,  20 ,\t110 ,\n60  ", Coords{10, 20, 110, 60}},
        {"-5, -6, +7, 8", Coords{-5, -6, 7, 8}},
        {"1; 2 x 3 -- 4", Coords{1, 2, 3, 4}},
        {"1, 2, 3, 4 and more", Coords{1, 2, 3, 4}},
        {"-2147483648, 2147483647, 0, 0", Coords{INT32_MIN, INT32_MAX, 0, 0}},
        {"10,20,110,60", std::nullopt},
        {"10 ,20, 110, 60", std::nullopt},
        {"1, 2, 3", std::nullopt},
        {"1 2 3 4", std::nullopt},
        {"", std::nullopt},
        {"a, b, c, d", std::nullopt},
        {"2147483648, 0, 0, 0", std::nullopt},
        {"+-1, 0, 0, 0", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseCoords(text), expected) << text;
    // Formatting keeps the order it is given, here with 20 above -60 reversed; it does no sorting
    // of its own.
    EXPECT_EQ(FormatCoords({-10, 20, 110, -60}), "-10, 20, 110, -60");
}

TEST(ProjectFile, AFailedSaveKeepsThePreviousFile)
{
    TempFolder folder;
    Project project;
    project.SetFilePath(folder / "casa.xml");
    project.SetInstallation("Casa");
    WriteProject(project);
    const std::string previous = ReadFileBytes(project.FilePath());

    // Fifty pages push the text well past the 1000 bytes allowed below, so the save breaks off for
    // lack of room.
    for (int p = 0; p < 50; ++p)
        project.AddPage(std::make_unique<Page>("Página " + std::to_string(p)));
    {
        // The limit lives only in this block. The last save of the test writes more than 1000
        // bytes and has to succeed.
        FileSizeLimit limit(1000);
        try {
            WriteProject(project);
            ADD_FAILURE() << "the write did not fail";
        } catch (const ProjectFileError& error) {
            EXPECT_STREQ(error.what(), "No se pudo guardar el archivo");
        }
    }
    EXPECT_EQ(ReadFileBytes(project.FilePath()), previous);
    EXPECT_TRUE(project.IsModified()) << "the saved copy still holds the old state";
    // Counts the entries of the folder: 1 means just casa.xml, and a partly written helper file
    // left behind would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "nothing left beside it";

    // The same project object can be saved again after the failure, with no reload or other repair
    // in between.
    WriteProject(project);
    EXPECT_GT(ReadFileBytes(project.FilePath()).size(), 1000u);
}

TEST(ProjectFile, WriteFailuresAreReported)
{
    TempFolder folder;
    Project project;
    EXPECT_THROW(WriteProject(project), ProjectFileError) << "no file path";
    // The parent folder does not exist. The save reports that instead of creating it, and the
    // project keeps the chosen path.
    project.SetFilePath(folder / "no-existe" / "casa.xml");
    EXPECT_THROW(WriteProject(project), ProjectFileError);
    EXPECT_EQ(project.FilePath(), folder / "no-existe" / "casa.xml");
}

TEST(ProjectFile, SavingThroughALinkKeepsTheLink)
{
    TempFolder folder;
    Project project;
    project.SetFilePath(folder / "real.xml");
    WriteProject(project);
    std::filesystem::create_symlink(folder / "real.xml", folder / "enlace.xml");
    project.SetFilePath(folder / "enlace.xml");
    project.SetInstallation("Casa");
    // A save that simply renamed a new file over the path would replace the link with a plain file
    // and leave real.xml with its old content. Both are checked below.
    WriteProject(project);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "enlace.xml"));
    EXPECT_NE(ReadFileBytes(folder / "real.xml").find("instalacion=\"Casa\""), std::string::npos);
}

TEST(ProjectFile, ANameAsLongAsTheSystemAllowsIsSavedAndRead)
{
    TempFolder folder;
    // 254 bytes of name: the system takes it, so the save must too.
    const std::string name = "Instalación " + std::string(254 - 17, 'x') + ".xml";
    // In UTF-8 the ó takes two bytes, so the first part has 13 bytes and the ending 4; with 237
    // times x that makes 254. A helper file named by adding a suffix to this name would pass the
    // usual limit of 255 bytes.
    ASSERT_EQ(name.size(), 254u);
    Project project;
    project.SetFilePath(folder / name);
    project.SetInstallation("Casa");
    // Saved twice because creating a file and replacing an existing one can fail separately.
    WriteProject(project);
    project.SetInstallation("Casa de campo");
    WriteProject(project);
    Project reopened;
    ReadProject(folder / name, reopened);
    EXPECT_EQ(reopened.Installation(), "Casa de campo");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

}  // namespace
}  // namespace vistrel
