/*
 * Loads a received project file with tinyxml2 and collects the picture names of its pages, raising
 * DeviceError if it cannot be parsed or has the wrong root.
 */
#include "tools/mapper/handheld-sim/project_pictures.h"

#include "tools/mapper/handheld-sim/handheld_device.h"

#include <algorithm>

#include <tinyxml2.h>

namespace vistrel::handheld {

std::vector<std::string> ProjectPictureNames(const std::filesystem::path& projectFile)
{
    tinyxml2::XMLDocument document;
    if (document.LoadFile(projectFile.string().c_str()) != tinyxml2::XML_SUCCESS) {
        throw DeviceError("the project file is not XML: " + projectFile.string());
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement("qremoto");
    if (root == nullptr) {
        throw DeviceError("the project file has no \"qremoto\" element");
    }
    std::vector<std::string> names;
    const tinyxml2::XMLElement* pages = root->FirstChildElement("paginas");
    // A project without pages gives an empty list, not an error.
    const tinyxml2::XMLElement* page = pages ? pages->FirstChildElement("pagina") : nullptr;
    // As Vistrel reads it: every element after the first page is a page too.
    for (; page != nullptr; page = page->NextSiblingElement()) {
        const char* picture = page->Attribute("imagen");
        // Compares the text, not the pointers, and keeps first-seen order: a, b, a gives a, b.
        // Pages without the attribute are passed over.
        if (picture != nullptr && std::find(names.begin(), names.end(), picture) == names.end()) {
            names.emplace_back(picture);
        }
    }
    return names;
}

}  // namespace vistrel::handheld
