/*
 * Turns an ICMP type and code into display text. IcmpMessageDescription switches on the type;
 * types 3, 5 and 40 go to helpers that append a suffix looked up by code, types 6, 9 and 11 choose
 * by code on the spot, and the other types ignore the code. Nothing here fails: numbers without a
 * text give a shorter or an empty string.
 */
#include "sniffer/engine/icmp_description.h"

#include <array>

namespace vantel {

namespace {

std::string DestinationUnreachable(int code)
{
    // The code is the index, so the order of the entries is the numbering: code 3 gives
    // "Destination Unreachable - Port Unreachable".
    static const std::array<const char*, 16> suffixes = {
        "- Net Unreachable",
        "- Host Unreachable",
        "- Protocol Unreachable",
        "- Port Unreachable",
        "- Fragmentation Needed and Don't Fragment was Set",
        "- Source Route Failed",
        "- Destination Network Unknown",
        "- Destination Host Unknown",
        "- Source Host Isolated",
        "- Communication with Destination Network is Administratively Prohibited",
        "- Communication with Destination Host is Administratively Prohibited",
        "- Destination Network Unreachable for Type of Service",
        "- Destination Host Unreachable for Type of Service",
        "- Communication Administratively Prohibited",
        "- Host Precedence Violation",
        "- Precedence cutoff in effect",
    };
    std::string text = "Destination Unreachable ";
    // Both ends are checked before the cast, since a negative code would become a huge index. Code
    // 16 or -1 leaves the bare name with its trailing space.
    if (code >= 0 && code < static_cast<int>(suffixes.size()))
        text += suffixes[static_cast<std::size_t>(code)];
    return text;
}

std::string Redirected(int code)
{
    // Indexed by code like the table above: code 1 gives "Redirected - Redirect datagrams for the
    // Host", and code 4 has no suffix.
    static const std::array<const char*, 4> suffixes = {
        "- Redirect datagrams for the Network",
        "- Redirect datagrams for the Host",
        "- Redirect datagrams for the Type of Service and Network",
        "- Redirect datagrams for the Type of Service and Host",
    };
    std::string text = "Redirected ";
    if (code >= 0 && code < static_cast<int>(suffixes.size()))
        text += suffixes[static_cast<std::size_t>(code)];
    return text;
}

std::string Photuris(int code)
{
    static const std::array<const char*, 6> suffixes = {
        "- Bad SPI",           "- Authentication Failed", "- Decompression Failed",
        "- Decryption Failed", "- Need Authentication",   "- Need Authorization",
    };
    // No trailing space here, unlike the other two helpers, so code 0 gives "Photuris- Bad SPI".
    std::string text = "Photuris";
    if (code >= 0 && code < static_cast<int>(suffixes.size()))
        text += suffixes[static_cast<std::size_t>(code)];
    return text;
}

}  // namespace

std::string IcmpMessageDescription(int type, int code)
{
    switch (type) {
        case 0:
            return "Echo Reply";
        case 3:
            return DestinationUnreachable(code);
        case 4:
            return "Source Quench";
        case 5:
            return Redirected(code);
        case 6:
            return code == 0 ? "Alternate Host Address- Alternate Address for Host"
                             : "Alternate Host Address";
        case 8:
            return "Echo";
        case 9:
            // Only codes 0 and 16 have a text of their own; any other code, such as 5, gets the
            // plain name.
            if (code == 0)
                return "Router Advertisement- Normal router advertisement";
            if (code == 16)
                return "Router Advertisement-  Does not route common traffic";
            return "Router Advertisement";
        case 10:
            return "Router Selection";
        case 11:
            // Every code but 0 is shown as a reassembly time-out, not just code 1.
            return code == 0 ? "Time Exceeded - time to live exceeded in transit"
                             : "Time Exceeded - fragment reassembly time exceeded";
        case 12:
            return "Parameter Problem";
        case 13:
            return "Timestamp";
        case 14:
            return "Timestamp Reply";
        case 15:
            return "Information Request";
        case 16:
            return "Information Reply";
        case 17:
            return "Address Mask Request";
        case 18:
            return "Address Mask Reply";
        case 19:
            return "Reserved (for Security)";
        case 30:
            return "Traceroute";
        case 31:
            return "Datagram Conversion Error";
        case 32:
            return "Mobile Host Redirect";
        case 33:
            return "IPv6 Where-Are-You";
        case 34:
            return "IPv6 I-Am-Here";
        case 35:
            return "Mobile Registration Request";
        case 36:
            return "Mobile Registration Reply";
        case 39:
            return "SKIP";
        case 40:
            return Photuris(code);
        default:
            break;
    }
    // A range is tested here instead of ten case labels; the switch returns for every type it
    // names, so only the rest get this far.
    if (type >= 20 && type <= 29)
        return "Reserved (for Robustness Experiment)";
    // Types with no text, such as 1, 7 or 41, and negative ones end here.
    return "";
}

}  // namespace vantel
