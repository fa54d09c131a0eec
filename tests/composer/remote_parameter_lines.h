#pragma once
// The remote parameter list's lines as a new program has them, for tests that need a whole
// program: the names and defaults come from the list itself, a test changes only what it means.

#include "composer/model/fixed_rows.h"

#include <map>
#include <string>
#include <vector>

namespace tramelo {

/// "R HABILITADO N" ... "R PIN 0" in row order, with `values` instead of the defaults they name.
inline std::vector<std::string> RemoteParameterLines(
    const std::map<std::string, std::string>& values = {})
{
    std::vector<std::string> lines;
    for (const RemoteParameter& parameter : RemoteParameterRows) {
        const std::string name(parameter.name);
        const auto changed = values.find(name);
        lines.push_back(
            "R " + name + " " +
            (changed != values.end() ? changed->second : std::string(parameter.defaultValue)));
    }
    return lines;
}

}  // namespace tramelo
