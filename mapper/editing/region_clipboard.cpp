/*
 * Carries regions through the clipboard as a small XML document. Writing and reading share the
 * root name, format version and declared count, and the reader accepts a text only when all of
 * them agree. A text is refused whole: no regions are returned from one that is partly readable.
 */
#include "mapper/editing/region_clipboard.h"

#include "mapper/project/project_file.h"
#include "mapper/project/region_xml.h"

#include <tinyxml2.h>

#include <cstring>

namespace vistrel {
namespace {

constexpr const char* RootName = "regionesVistrel";

ClipboardRegions Refused(ClipboardVerdict verdict)
{
    return {verdict, {}};
}

}  // namespace

std::string RegionClipboardText(const std::vector<Region>& regions)
{
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement(RootName);
    document.InsertEndChild(root);
    root->SetAttribute("versionFormato", FormatVersion);
    // The reader compares this count with the elements it finds, which reveals lost or added
    // regions.
    root->SetAttribute("cantidad", static_cast<unsigned>(regions.size()));
    for (const Region& region : regions)
        AppendRegionElement(*root, region);
    return PrintedDocument(document);
}

ClipboardRegions ReadRegionClipboardText(std::string_view text)
{
    // Our root near the start marks a text of ours even when it no longer parses.
    const bool looksOurs =
        text.substr(0, 256).find(std::string("<") + RootName) != std::string_view::npos;
    // The verdict for text that can't be parsed: cut-off copies of ours are reported as damaged,
    // anything else as foreign.
    const ClipboardVerdict unreadable =
        looksOurs ? ClipboardVerdict::Damaged : ClipboardVerdict::Foreign;
    // The size is checked before parsing, so a huge clipboard costs no parsing time or memory.
    if (text.empty() || text.size() > MaxClipboardTextBytes)
        return Refused(unreadable);
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        return Refused(unreadable);
    const tinyxml2::XMLElement* root = document.RootElement();
    // Well-formed XML with another root is foreign, even if our root's name appears near its
    // start.
    if (!root || std::strcmp(root->Name(), RootName) != 0)
        return Refused(ClipboardVerdict::Foreign);

    const char* version = root->Attribute("versionFormato");
    unsigned count = 0;
    // The version must match exactly; a missing, zero or excessive count is refused before it is
    // used to reserve memory.
    if (!version || std::strcmp(version, FormatVersion) != 0 ||
        root->QueryUnsignedAttribute("cantidad", &count) != tinyxml2::XML_SUCCESS || count == 0 ||
        count > MaxClipboardRegions)
        return Refused(ClipboardVerdict::Damaged);

    ClipboardRegions read{ClipboardVerdict::Regions, {}};
    read.regions.reserve(count);
    for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        // Reaching another element when the count is already met means there are too many, so it
        // stops before adding it.
        if (std::strcmp(element->Name(), "region") != 0 || !element->FirstChildElement("comando") ||
            read.regions.size() == count)
            return Refused(ClipboardVerdict::Damaged);
        const RegionElementRead region = ReadRegionElement(*element);
        if (!region.coordsRead)
            return Refused(ClipboardVerdict::Damaged);
        read.regions.push_back(region.region);
    }
    // The loop catches only a surplus; this catches a shortage, such as two regions where three
    // were declared.
    if (read.regions.size() != count)
        return Refused(ClipboardVerdict::Damaged);
    return read;
}

}  // namespace vistrel
