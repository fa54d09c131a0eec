#pragma once
// Labels of list rows. They travel only in program files, as label lines: a list's
// three-letter tag, the row's number, "|" and the label ("QSL4|Proyector"). Keys and labels
// are Windows-1252 bytes; the key is the number text, so 07 and 7 are different keys.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tramelo {

using LabelMap = std::map<std::string, std::string>;

/// One list's map from number text to label, built from every line that is longer than the
/// tag plus one character and starts with the tag: the text after the tag is bar-split, field 1
/// is the key and field 2, trimmed at both ends, the label; later lines overwrite earlier ones.
LabelMap ReadLabels(std::string_view tag, const std::vector<std::string>& lines);

/// The label of a row read from a data line: the map's entry for the number, trimmed at the
/// right, or the default label (prefix followed by the number) when that is blank or missing.
std::string LabelForNumber(const LabelMap& labels, const std::string& number,
                           std::string_view defaultPrefix);

/// The label line of a row: tag + number + "|" + label, cell texts taken as they are.
std::string LabelLine(std::string_view tag, std::string_view number, std::string_view label);

}  // namespace tramelo
