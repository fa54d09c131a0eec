/*
 * Turns a project into XML text and back with tinyxml2. Writing builds the whole text in memory
 * before the file is replaced; reading checks root and version first, then completes one page at a
 * time and adds it to the project. Both end by marking the project saved, which later change
 * checks compare against. Element and attribute names are spelled out separately for each
 * direction, so a rename must be made in both.
 */
#include "mapper/project/project_file.h"

#include "mapper/project/picture_cache.h"
#include "mapper/project/project_file_error.h"
#include "mapper/project/region_xml.h"

#include "suite/atomic_file.h"
#include "suite/regular_file.h"

#include <tinyxml2.h>

namespace vistrel {
namespace {

using tinyxml2::XMLElement;

std::string Attribute(const XMLElement* element, const char* name)
{
    // A null element reads like a missing attribute.
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? value : "";
}

// Unlike Attribute, this needs a non-null element. A missing or non-numeric value gives 0.
int IntAttribute(const XMLElement* element, const char* name)
{
    int value = 0;
    if (element->QueryIntAttribute(name, &value) != tinyxml2::XML_SUCCESS)
        return 0;
    return value;
}

const XMLElement* Child(const XMLElement* element, const char* name)
{
    // Passing null through lets lookups be chained: without "paginas" the search for "pagina" also
    // gives null and the page loop does not run.
    return element ? element->FirstChildElement(name) : nullptr;
}

}  // namespace

std::string ProjectFileText(const Project& project)
{
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    XMLElement* root = document.NewElement("qremoto");
    document.InsertEndChild(root);
    root->SetAttribute("versionFormato", FormatVersion);
    root->SetAttribute("instalacion", project.Installation().c_str());
    root->SetAttribute("paginaInicial", project.InitialPage().c_str());
    root->SetAttribute("orientacion",
                       project.ScreenOrientation() == Orientation::Vertical ? "V" : "H");

    XMLElement* pages = root->InsertNewChildElement("paginas");
    for (const auto& page : project.Pages()) {
        XMLElement* element = pages->InsertNewChildElement("pagina");
        element->SetAttribute("nombre", page->Name().c_str());
        element->SetAttribute("imagen", page->PictureFile().c_str());
        // Picture sizes are never negative, so the cast keeps the value.
        element->SetAttribute("ancho", static_cast<unsigned>(page->Picture().Width()));
        element->SetAttribute("alto", static_cast<unsigned>(page->Picture().Height()));
        AppendFunctionElement(*element->InsertNewChildElement("comandoInicial"),
                              page->InitialFunction());
        XMLElement* regions = element->InsertNewChildElement("regiones");
        for (const Region& region : page->Regions())
            AppendRegionElement(*regions, region);
    }
    return PrintedDocument(document);
}

void WriteProject(Project& project)
{
    if (project.FilePath().empty())
        throw ProjectFileError(SaveFailedMessage);
    try {
        suite::WriteFileAtomically(project.FilePath(), ProjectFileText(project));
    } catch (const std::exception&) {
        // Covers building the text as well as writing it; either failure leaves before MarkSaved,
        // so unsaved changes still count as modified.
        throw ProjectFileError(SaveFailedMessage);
    }
    project.MarkSaved();
}

void ReadProject(const std::filesystem::path& file, Project& project,
                 std::vector<std::string>* notes)
{
    // The old contents go before the file is opened, so a failed read does not bring them back.
    // The path is set next, ahead of anything that throws ProjectFileError.
    project.Clear();
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    project.SetFilePath(error ? file : absolute);

    // Only a regular file is parsed: opening a FIFO or a device would block for ever.
    std::string bytes;
    try {
        bytes = suite::ReadRegularFile(file);
    } catch (const std::system_error&) {
        throw ProjectFileError(InvalidFileMessage);
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS)
        throw ProjectFileError(InvalidFileMessage);
    const XMLElement* root = document.FirstChildElement("qremoto");
    if (!root)
        throw ProjectFileError(InvalidFileMessage);
    // A missing version reads as an empty text, which matches neither constant and is refused.
    const std::string version = Attribute(root, "versionFormato");
    if (version != FormatVersion && version != OldFormatVersion)
        throw ProjectFileError(InvalidFileMessage);

    project.SetInstallation(Attribute(root, "instalacion"));
    project.SetInitialPage(Attribute(root, "paginaInicial"));
    // In the old format the attribute is ignored even if present; otherwise anything but an exact
    // "V" means horizontal.
    const bool vertical = version != OldFormatVersion && Attribute(root, "orientacion") == "V";
    project.SetScreenOrientation(vertical ? Orientation::Vertical : Orientation::Horizontal);

    const std::filesystem::path folder = project.Folder();
    // One cache serves all pages of this read, so they share its pixel budget; the next read
    // starts with a full one and decodes again.
    PictureCache pictures;
    // Every element after the first "pagina" is a page, whatever its name.
    for (const XMLElement* element = Child(Child(root, "paginas"), "pagina"); element;
         element = element->NextSiblingElement()) {
        auto page = std::make_unique<Page>(Attribute(element, "nombre"));
        page->SetPicture(IntAttribute(element, "ancho"), IntAttribute(element, "alto"),
                         Attribute(element, "imagen"), folder, pictures);
        page->SetInitialFunction(
            ReadFunctionElement(Child(Child(element, "comandoInicial"), "comando")));

        // As with pages, only the first element must be named "region"; its later siblings are
        // read as regions too.
        for (const XMLElement* region = Child(Child(element, "regiones"), "region"); region;
             region = region->NextSiblingElement()) {
            // The region is added before its note is written and the page only after the loop, so
            // the page number needs + 1 and the region number does not: the second region of the
            // first page is noted as "página 1", "región 2".
            const RegionElementRead read = ReadRegionElement(*region);
            page->AddRegion(read.region);
            if (!read.coordsRead && notes)
                notes->push_back(
                    "página " + std::to_string(project.PageCount() + 1) + " \"" + page->Name() +
                    "\", región " + std::to_string(page->Regions().size()) +
                    ": coordenadas ilegibles \"" + read.coordsText + "\", leídas como 0, 0, 0, 0");
        }
        project.AddPage(std::move(page));
    }
    // Comes last so that the saved copy includes every page; taken earlier, a freshly read project
    // would count as modified.
    project.MarkSaved();
}

}  // namespace vistrel
