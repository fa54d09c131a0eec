/*
 * Converts functions and regions to XML elements and back, and prints whole documents. A region
 * element nests its function through AppendFunctionElement, and reading follows the same nesting,
 * with missing parts turned into empty texts or a zero rectangle. PrintedDocument sends the
 * document through ProjectFilePrinter first and WithCrLf second; in that order the escaped breaks
 * inside attributes stay untouched and only raw line ends change.
 */
#include "mapper/project/region_xml.h"

#include "mapper/project/coords_text.h"

#include <string_view>

namespace vistrel {
namespace {

using tinyxml2::XMLElement;

// Paired by index with `texts` in AppendFunctionElement, so both lists must keep the same order.
// ReadFunctionElement spells the names out itself and must change along with them.
const char* const FunctionAttributes[] = {"sector", "codigo", "pagina", "tipoComunicacion",
                                           "btMacAddress"};

std::string Attribute(const XMLElement* element, const char* name)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? value : "";
}

// Windows text mode wrote the file, so every line ends with CR LF.
std::string WithCrLf(std::string_view text)
{
    std::string result;
    // Leaves room for one added CR per 16 characters, so 1600 characters reserve 1700; more line
    // ends only cost a reallocation.
    result.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        // Expects bare LF line ends: a CR already standing before an LF would be doubled.
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

// tinyxml2 writes a line break or tab inside an attribute value as it is, and every XML reader
// (tinyxml2 included) turns raw line breaks in attribute values into LF on the next read, so a
// text read from "&#13;" would change with each save. These three are written as character
// references; every other byte is escaped exactly as tinyxml2 does.
class ProjectFilePrinter : public tinyxml2::XMLPrinter {
public:
    // With no FILE given, the printer collects its output in memory, where CStr finds it; false
    // turns compact output off.
    ProjectFilePrinter() : XMLPrinter(nullptr, false) {}

    bool VisitEnter(const XMLElement& element, const tinyxml2::XMLAttribute* attribute) override
    {
        // OpenElement leaves the start tag unclosed until content or the end of the element
        // follows, so the attributes can be written straight after it.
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
        // Each source character is visited once, so the ampersand of a reference written here is
        // not escaped again. CR LF in a value comes out as "&#13;&#10;".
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

}  // namespace

void AppendFunctionElement(XMLElement& parent, const Function& function)
{
    XMLElement* element = parent.InsertNewChildElement("comando");
    const std::string* texts[] = {&function.sector, &function.buttonNumber, &function.jumpTarget,
                                  &function.connectivity, &function.btAddress};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        element->SetAttribute(FunctionAttributes[i], texts[i]->c_str());
}

Function ReadFunctionElement(const XMLElement* element)
{
    return Function{Attribute(element, "sector"), Attribute(element, "codigo"),
                    Attribute(element, "pagina"), Attribute(element, "tipoComunicacion"),
                    Attribute(element, "btMacAddress")};
}

void AppendRegionElement(XMLElement& parent, const Region& region)
{
    XMLElement* element = parent.InsertNewChildElement("region");
    element->SetAttribute("tipo", "rect");
    // SetText copies the characters, so the temporary string may go away afterwards. The corner
    // order matches the one ReadRegionElement hands to Region.
    element->InsertNewChildElement("coords")->SetText(
        FormatCoords({region.Left(), region.Top(), region.Right(), region.Bottom()}).c_str());
    AppendFunctionElement(*element, region.BoundFunction());
}

RegionElementRead ReadRegionElement(const XMLElement& element)
{
    const XMLElement* coordsElement = element.FirstChildElement("coords");
    // GetText gives null for an element without leading text, so a missing and an empty "coords"
    // are treated alike.
    const char* text = coordsElement ? coordsElement->GetText() : nullptr;
    const auto coords = ParseCoords(text ? text : "");
    const Coords rect = coords.value_or(Coords{});
    // Region sorts the corners, so a rectangle stored with them reversed is written back in sorted
    // order on the next save.
    return {Region(rect[0], rect[1], rect[2], rect[3],
                   ReadFunctionElement(element.FirstChildElement("comando"))),
            coords.has_value(), text ? text : ""};
}

std::string PrintedDocument(const tinyxml2::XMLDocument& document)
{
    ProjectFilePrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating zero, hence the minus one. The view points into the
    // printer's buffer, and WithCrLf copies it before the printer is destroyed.
    return WithCrLf(
        std::string_view(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1)));
}

}  // namespace vistrel
