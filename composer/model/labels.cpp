/*
 * Turns label lines into a map from number text to label and back into lines. A row's label is
 * looked up in that map, with the default made from prefix and number as the fallback.
 */
#include "composer/model/labels.h"

#include "composer/model/program_line.h"

#include "suite/trim.h"

namespace tramelo {

LabelMap ReadLabels(std::string_view tag, const std::vector<std::string>& lines)
{
    LabelMap labels;
    for (const std::string& line : lines) {
        // With a three-letter tag, "QSL4" is too short; "QSL4|" passes here but is dropped below,
        // as nothing follows its bar.
        if (line.size() <= tag.size() + 1 || line.compare(0, tag.size(), tag) != 0)
            continue;
        const std::string_view text = std::string_view(line).substr(tag.size());
        // Only the first two bar-separated fields matter; find them without splitting the rest.
        const std::size_t firstBar = text.find('|');
        if (firstBar == std::string_view::npos || firstBar + 1 == text.size())
            continue;
        const std::string_view afterBar = text.substr(firstBar + 1);
        const std::string_view label = afterBar.substr(0, afterBar.find('|'));
        // "QSL4|Proyector|x" stores "Proyector" under "4". An empty label, as in "QSL4||x", is
        // stored too and replaces an earlier one.
        labels[std::string(text.substr(0, firstBar))] = suite::Trim(label);
    }
    return labels;
}

std::string LabelForNumber(const LabelMap& labels, const std::string& number,
                           std::string_view defaultPrefix)
{
    if (const auto found = labels.find(number); found != labels.end()) {
        std::string label = suite::TrimRight(found->second);
        // A blank entry falls through to the default label, just like a missing one.
        if (!IsBlank(label))
            return label;
    }
    return std::string(defaultPrefix) + number;
}

std::string LabelLine(std::string_view tag, std::string_view number, std::string_view label)
{
    std::string line;
    line.reserve(tag.size() + number.size() + 1 + label.size());
    line.append(tag).append(number).push_back('|');
    line.append(label);
    return line;
}

}  // namespace tramelo
