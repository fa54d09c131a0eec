/*
 * Judges names by their characters alone, without looking at the disk.
 */
#include "mapper/project/plain_file_name.h"

#include <algorithm>
#include <cctype>

namespace vistrel {

bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool IsCardProjectName(std::string_view name)
{
    const std::string_view card = CardProjectName;
    return name.size() == card.size() &&
           std::equal(name.begin(), name.end(), card.begin(), [](char a, char b) {
               // Only the given name is lowered, so "QRCD.XML" matches as long as CardProjectName
               // itself stays lower case.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

}  // namespace vistrel
