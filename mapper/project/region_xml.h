#pragma once
// The pieces of the project file's XML that other texts reuse: a function as a "comando"
// element, a region as a "region" element with its "coords" and "comando", and the printer that
// writes a document the way the project file is written (four-space indentation, CR LF line
// ends, line breaks and tabs in attribute values as character references).

#include "mapper/project/region.h"

#include <tinyxml2.h>

#include <optional>
#include <string>

namespace vistrel {

/// Appends a "comando" element with the five attributes, all written even when empty.
void AppendFunctionElement(tinyxml2::XMLElement& parent, const Function& function);
/// The five attributes of a "comando" element; absent ones (or no element) read as empty.
Function ReadFunctionElement(const tinyxml2::XMLElement* element);

/// Appends a "region" element (tipo "rect") holding "coords" and "comando".
void AppendRegionElement(tinyxml2::XMLElement& parent, const Region& region);

/// A "region" element as read: the region, and whether its "coords" text held four integers
/// (when not, the rectangle is 0, 0, 0, 0 and `coordsText` is what stood there).
struct RegionElementRead {
    Region region;
    bool coordsRead = false;
    std::string coordsText;
};
RegionElementRead ReadRegionElement(const tinyxml2::XMLElement& element);

/// The document's text as the project file holds it.
std::string PrintedDocument(const tinyxml2::XMLDocument& document);

}  // namespace vistrel
