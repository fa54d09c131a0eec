#pragma once
// Options of vantel-cli's commands that take a value.

#include <string>
#include <vector>

/// Takes the value of an option given as "--name value" or "--name=value" at `index`; advances
/// `index` past what it used. Throws suite::UsageError when the value is missing.
bool TakeOption(const std::vector<std::string>& arguments, std::size_t& index,
                const std::string& name, std::string& value);
