#pragma once
// What a lookup checks before anything is sent, and how its answer is split into lines.

#include "suite/error.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantel {

/// A target or service refused before connecting; what() is the user's text, FieldToFix() the
/// field to focus.
class WhoisInputError : public suite::Error {
public:
    enum class Field { Target, Service };
    WhoisInputError(Field field, const std::string& text) : suite::Error(text), field_(field) {}
    Field FieldToFix() const { return field_; }

private:
    Field field_;
};

/// The text without leading and trailing blanks (spaces and control characters).
std::string TrimBlanks(std::string_view text);

/// The server host of a service text: what stands between the first "(" and the first ")"
/// after it, or the whole text when there is no "("; trimmed. A "(" without ")" gives "".
std::string WhoisHostFromService(std::string_view serviceText);

struct WhoisRequest {
    std::string target;   // trimmed, without address brackets; written back into its field
    std::string service;  // trimmed; likewise
    std::string host;
};

/// Trims both fields and finds the host; an IPv6 address in brackets ("[2001:db8::1]", as the
/// log writes it before a port) loses them, in the target and in the host. Throws WhoisInputError
/// with "Enter IP or Domain Name." for an empty target, "The IP or Domain Name may not contain line
/// breaks or other control characters." for a target holding one, then "Select or enter WhoIs
/// server." for an empty host.
WhoisRequest PrepareWhoisLookup(std::string_view targetText, std::string_view serviceText);

/// The answer's lines, split at CR LF, LF or CR; a final line break adds no empty line.
std::vector<std::string> WhoisAnswerLines(std::string_view answer);

}  // namespace vantel
