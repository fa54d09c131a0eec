/*
 * Checks how the two input texts, target and service, become a WhoIs request, how an answer is
 * split into lines, and the preset list of services. PrepareWhoisLookup trims both texts, takes
 * the host out of the service text and returns all three, or throws a WhoisInputError that carries
 * the text to show and the field to correct. The presets are tied to the same parsing: the text
 * built for a preset has to lead back to its host.
 */
#include "sniffer/whois/whois_lookup.h"
#include "sniffer/whois/whois_services.h"

#include <gtest/gtest.h>

#include <set>

namespace vantel {

namespace {

struct ServiceCase {
    std::string service;
    std::string host;
};

TEST(WhoisLookup, HostComesFromTheParenthesesOrTheWholeText)
{
    // The first "(" counts together with the first ")", so a ")" that comes too early gives no
    // host even when a complete pair follows. Text without parentheses is taken whole as the host.
    const ServiceCase cases[] = {
        {"Europe (whois.ripe.net)", "whois.ripe.net"},
        {"  whois.example.net \t", "whois.example.net"},  // a bare host, trimmed
        {"Label (whois.one.net) (whois.two.net)", "whois.one.net"},
        {"Label ( whois.spaced.net )", "whois.spaced.net"},
        {"Broken (whois.ripe.net", ""},
        {"Closed) before (open", ""},
        {"Closed) before (whois.late.net)", ""},
        {"Empty ()", ""},
        {"", ""},
    };
    for (const ServiceCase& c : cases)
        EXPECT_EQ(WhoisHostFromService(c.service), c.host) << c.service;
}

TEST(WhoisLookup, FieldsAreTrimmedOfBlanksAndControlCharacters)
{
    // The ends lose tabs, line breaks, vertical tab and form feed as well as spaces; blanks inside
    // the text stay.
    EXPECT_EQ(TrimBlanks(" \t\r\n 10.0.0.7 \x0b\x0c "), "10.0.0.7");
    EXPECT_EQ(TrimBlanks("a b"), "a b");
    EXPECT_EQ(TrimBlanks(" \t "), "");

    const WhoisRequest request =
        PrepareWhoisLookup("  example.com\r\n", "  Arin (whois.arin.net)  ");
    EXPECT_EQ(request.target, "example.com");
    EXPECT_EQ(request.service, "Arin (whois.arin.net)");
    EXPECT_EQ(request.host, "whois.arin.net");
}

TEST(WhoisLookup, Ipv6AddressesLoseTheBracketsTheLogWritesThemIn)
{
    const WhoisRequest bracketed = PrepareWhoisLookup(" [2001:db8::1] ", "Own ([::1])");
    EXPECT_EQ(bracketed.target, "2001:db8::1");
    EXPECT_EQ(bracketed.host, "::1");
    EXPECT_EQ(PrepareWhoisLookup("2001:db8::1", "::1").host, "::1") << "a bare IPv6 host";
    // Brackets are removed only around an IPv6 address; other bracketed text stays as typed.
    EXPECT_EQ(PrepareWhoisLookup("[not an address]", "whois.example").target, "[not an address]");
}

struct RefusalCase {
    std::string target;
    std::string service;
    std::string text;
    WhoisInputError::Field field;
};

TEST(WhoisLookup, EmptyTargetOrServerIsRefusedWithItsText)
{
    // The order of the checks shows where both inputs are bad: an empty target comes first, then
    // control characters, then the server. So "a\tb" with no server reports the control character.
    // Line breaks at the ends would be trimmed away; only those inside the target are refused.
    const RefusalCase cases[] = {
        {"", "Arin (whois.arin.net)", "Enter IP or Domain Name.", WhoisInputError::Field::Target},
        {"   ", "Arin (whois.arin.net)", "Enter IP or Domain Name.",
         WhoisInputError::Field::Target},
        {" ", "", "Enter IP or Domain Name.",
         WhoisInputError::Field::Target},  // the target is checked first
        {"example.com", "", "Select or enter WhoIs server.", WhoisInputError::Field::Service},
        {"example.com\r\nsecond query", "127.0.0.1",
         "The IP or Domain Name may not contain line breaks or other control characters.",
         WhoisInputError::Field::Target},
        {"exa\x1bmple.com", "127.0.0.1",
         "The IP or Domain Name may not contain line breaks or other control characters.",
         WhoisInputError::Field::Target},
        {"a\tb", "",
         "The IP or Domain Name may not contain line breaks or other control characters.",
         WhoisInputError::Field::Target},
        {"example.com", " \t ", "Select or enter WhoIs server.", WhoisInputError::Field::Service},
        {"example.com", "Europe (whois.ripe.net", "Select or enter WhoIs server.",
         WhoisInputError::Field::Service},
    };
    for (const RefusalCase& c : cases) {
        try {
            PrepareWhoisLookup(c.target, c.service);
            // Reached only when nothing was thrown; without it a wrongly accepted input would pass
            // unnoticed.
            ADD_FAILURE() << "accepted '" << c.target << "' / '" << c.service << "'";
        } catch (const WhoisInputError& refusal) {
            // One side is a std::string, so the texts are compared and not the pointers.
            EXPECT_EQ(refusal.what(), c.text);
            EXPECT_EQ(refusal.FieldToFix(), c.field);
        }
    }
}

TEST(WhoisLookup, AnswerSplitsAtEveryKindOfLineBreak)
{
    EXPECT_EQ(WhoisAnswerLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // CR LF counts as one break, so two in a row leave one empty line between a and b, and the
    // break at the end starts no further line.
    EXPECT_EQ(WhoisAnswerLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(WhoisAnswerLines(""), std::vector<std::string>{});
    // A lone break ends one empty line, whereas an empty answer has no lines.
    EXPECT_EQ(WhoisAnswerLines("\n"), std::vector<std::string>{""});
}

TEST(WhoisServices, ThirtyNinePresetsInListOrderWithHosts)
{
    const std::vector<WhoisService>& services = PresetWhoisServices();
    ASSERT_EQ(services.size(), 39u);
    EXPECT_EQ(services.front().label, "Arin");
    EXPECT_EQ(services[10].label, "Domains com,net,org");
    EXPECT_EQ(services.back().label, "US Government");
    std::set<std::string> labels;
    for (const WhoisService& service : services) {
        EXPECT_FALSE(service.host.empty()) << service.label;
        // A blank or parenthesis in a host would spoil the "label (host)" form that is parsed back
        // below.
        EXPECT_EQ(service.host.find_first_of(" ()"), std::string::npos) << service.host;
        // What the service box shows leads back to the same host.
        EXPECT_EQ(WhoisHostFromService(WhoisServiceText(service)), service.host);
        labels.insert(service.label);
    }
    // A set drops duplicates, so 39 entries mean that no two presets share a label.
    EXPECT_EQ(labels.size(), 39u);
    EXPECT_EQ(WhoisServiceText(services.front()), "Arin (whois.arin.net)");
}

}  // namespace

}  // namespace vantel
