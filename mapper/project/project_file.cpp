#include "mapper/project/project_file.h"

#include "mapper/project/coords_text.h"
#include "mapper/project/picture_cache.h"
#include "mapper/project/project_file_error.h"

#include "suite/atomic_file.h"
#include "suite/regular_file.h"

#include <tinyxml2.h>

#include <string_view>

namespace vistrel {
namespace {

using tinyxml2::XMLElement;

const char* const kFunctionAttributes[] = {"sector", "codigo", "pagina", "tipoComunicacion",
                                           "btMacAddress"};

void AddFunction(XMLElement& parent, const Function& function)
{
    XMLElement* element = parent.InsertNewChildElement("comando");
    const std::string* texts[] = {&function.sector, &function.buttonNumber, &function.jumpTarget,
                                  &function.connectivity, &function.btAddress};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        element->SetAttribute(kFunctionAttributes[i], texts[i]->c_str());
}

// Windows text mode wrote the file, so every line ends with CR LF.
std::string WithCrLf(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

std::string Attribute(const XMLElement* element, const char* name)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? value : "";
}

int IntAttribute(const XMLElement* element, const char* name)
{
    int value = 0;
    if (element->QueryIntAttribute(name, &value) != tinyxml2::XML_SUCCESS)
        return 0;
    return value;
}

const XMLElement* Child(const XMLElement* element, const char* name)
{
    return element ? element->FirstChildElement(name) : nullptr;
}

// tinyxml2 writes a line break or tab inside an attribute value as it is, and every XML reader
// (tinyxml2 included) turns raw line breaks in attribute values into LF on the next read, so a
// text read from "&#13;" would change with each save. These three are written as character
// references; every other byte is escaped exactly as tinyxml2 does.
class ProjectFilePrinter : public tinyxml2::XMLPrinter {
public:
    ProjectFilePrinter() : XMLPrinter(nullptr, false) {}

    bool VisitEnter(const XMLElement& element, const tinyxml2::XMLAttribute* attribute) override
    {
        OpenElement(element.Name(), CompactMode(element));
        for (; attribute; attribute = attribute->Next()) {
            Putc(' ');
            Write(attribute->Name());
            Write("=\"");
            WriteAttributeValue(attribute->Value());
            Putc('"');
        }
        return true;
    }

private:
    void WriteAttributeValue(std::string_view value)
    {
        for (const char c : value) {
            switch (c) {
                case '&':
                    Write("&amp;");
                    break;
                case '<':
                    Write("&lt;");
                    break;
                case '>':
                    Write("&gt;");
                    break;
                case '"':
                    Write("&quot;");
                    break;
                case '\'':
                    Write("&apos;");
                    break;
                case '\r':
                    Write("&#13;");
                    break;
                case '\n':
                    Write("&#10;");
                    break;
                case '\t':
                    Write("&#9;");
                    break;
                default:
                    Putc(c);
            }
        }
    }
};

Function ReadFunction(const XMLElement* element)
{
    return Function{Attribute(element, "sector"), Attribute(element, "codigo"),
                    Attribute(element, "pagina"), Attribute(element, "tipoComunicacion"),
                    Attribute(element, "btMacAddress")};
}

}  // namespace

std::string ProjectFileText(const Project& project)
{
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    XMLElement* root = document.NewElement("qremoto");
    document.InsertEndChild(root);
    root->SetAttribute("versionFormato", kFormatVersion);
    root->SetAttribute("instalacion", project.Installation().c_str());
    root->SetAttribute("paginaInicial", project.InitialPage().c_str());
    root->SetAttribute("orientacion",
                       project.ScreenOrientation() == Orientation::Vertical ? "V" : "H");

    XMLElement* pages = root->InsertNewChildElement("paginas");
    for (const auto& page : project.Pages()) {
        XMLElement* element = pages->InsertNewChildElement("pagina");
        element->SetAttribute("nombre", page->Name().c_str());
        element->SetAttribute("imagen", page->PictureFile().c_str());
        element->SetAttribute("ancho", static_cast<unsigned>(page->Picture().Width()));
        element->SetAttribute("alto", static_cast<unsigned>(page->Picture().Height()));
        AddFunction(*element->InsertNewChildElement("comandoInicial"), page->InitialFunction());
        XMLElement* regions = element->InsertNewChildElement("regiones");
        for (const Region& region : page->Regions()) {
            XMLElement* regionElement = regions->InsertNewChildElement("region");
            regionElement->SetAttribute("tipo", "rect");
            regionElement->InsertNewChildElement("coords")->SetText(
                FormatCoords({region.Left(), region.Top(), region.Right(), region.Bottom()})
                    .c_str());
            AddFunction(*regionElement, region.BoundFunction());
        }
    }

    ProjectFilePrinter printer;
    document.Print(&printer);
    return WithCrLf(
        std::string_view(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1)));
}

void WriteProject(Project& project)
{
    if (project.FilePath().empty())
        throw ProjectFileError(kSaveFailedMessage);
    try {
        suite::WriteFileAtomically(project.FilePath(), ProjectFileText(project));
    } catch (const std::exception&) {
        throw ProjectFileError(kSaveFailedMessage);
    }
    project.MarkSaved();
}

void ReadProject(const std::filesystem::path& file, Project& project,
                 std::vector<std::string>* notes)
{
    project.Clear();
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    project.SetFilePath(error ? file : absolute);

    // Only a regular file is parsed: opening a FIFO or a device would block for ever.
    std::string bytes;
    try {
        bytes = suite::ReadRegularFile(file);
    } catch (const std::system_error&) {
        throw ProjectFileError(kInvalidFileMessage);
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS)
        throw ProjectFileError(kInvalidFileMessage);
    const XMLElement* root = document.FirstChildElement("qremoto");
    if (!root)
        throw ProjectFileError(kInvalidFileMessage);
    const std::string version = Attribute(root, "versionFormato");
    if (version != kFormatVersion && version != kOldFormatVersion)
        throw ProjectFileError(kInvalidFileMessage);

    project.SetInstallation(Attribute(root, "instalacion"));
    project.SetInitialPage(Attribute(root, "paginaInicial"));
    const bool vertical = version != kOldFormatVersion && Attribute(root, "orientacion") == "V";
    project.SetScreenOrientation(vertical ? Orientation::Vertical : Orientation::Horizontal);

    const std::filesystem::path folder = project.Folder();
    PictureCache pictures;
    // Every element after the first "pagina" is a page, whatever its name.
    for (const XMLElement* element = Child(Child(root, "paginas"), "pagina"); element;
         element = element->NextSiblingElement()) {
        auto page = std::make_unique<Page>(Attribute(element, "nombre"));
        page->SetPicture(IntAttribute(element, "ancho"), IntAttribute(element, "alto"),
                         Attribute(element, "imagen"), folder, pictures);
        page->SetInitialFunction(ReadFunction(Child(Child(element, "comandoInicial"), "comando")));

        for (const XMLElement* region = Child(Child(element, "regiones"), "region"); region;
             region = region->NextSiblingElement()) {
            const XMLElement* coordsElement = Child(region, "coords");
            const char* text = coordsElement ? coordsElement->GetText() : nullptr;
            const auto coords = ParseCoords(text ? text : "");
            const Coords rect = coords.value_or(Coords{});
            page->AddRegion(
                Region(rect[0], rect[1], rect[2], rect[3], ReadFunction(Child(region, "comando"))));
            if (!coords && notes)
                notes->push_back("página " + std::to_string(project.PageCount() + 1) + " \"" +
                                 page->Name() + "\", región " +
                                 std::to_string(page->Regions().size()) +
                                 ": coordenadas ilegibles \"" + (text ? text : "") +
                                 "\", leídas como 0, 0, 0, 0");
        }
        project.AddPage(std::move(page));
    }
    project.MarkSaved();
}

}  // namespace vistrel
