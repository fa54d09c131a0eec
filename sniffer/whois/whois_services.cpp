/*
 * Keeps the fixed table of WhoIs servers on offer and builds the one-line text that shows an
 * entry. That text is also read back: WhoisHostFromService cuts the host out of the parentheses,
 * so labels and layout must suit that parser.
 */
#include "sniffer/whois/whois_services.h"

namespace vantel {

// The table is built on the first call and shared by later ones, so callers may keep the reference
// while the program runs. The order matters: a lookup without SERVER is documented to ask the
// first entry.
const std::vector<WhoisService>& PresetWhoisServices()
{
    // Registry servers as published in the IANA root zone database and by the regional
    // internet registries.
    static const std::vector<WhoisService> services = {
        {"Arin", "whois.arin.net"},
        {"Asia Pacific", "whois.apnic.net"},
        {"Europe", "whois.ripe.net"},
        {"Latin America", "whois.lacnic.net"},
        {"Australia", "whois.auda.org.au"},
        {"Austria", "whois.nic.at"},
        {"Belgium", "whois.dns.be"},
        {"Brazil", "whois.registro.br"},
        {"Canada", "whois.cira.ca"},
        {"Denmark", "whois.punktum.dk"},
        {"Domains com,net,org", "whois.verisign-grs.com"},
        {"Education edu", "whois.educause.edu"},
        {"France", "whois.nic.fr"},
        {"Germany", "whois.denic.de"},
        {"Hungary", "whois.nic.hu"},
        {"India", "whois.registry.in"},
        {"Israel", "whois.isoc.org.il"},
        {"Italy", "whois.nic.it"},
        {"Japan", "whois.jprs.jp"},
        {"Lichtenstein", "whois.nic.li"},
        {"Mexico", "whois.mx"},
        // .mil has no public WhoIs service; IANA answers with the delegation record.
        {"Military", "whois.iana.org"},
        {"Netherlands", "whois.domain-registry.nl"},
        {"New Zealand", "whois.irs.net.nz"},
        {"Norway", "whois.norid.no"},
        {"Poland", "whois.dns.pl"},
        {"Russian Federation", "whois.tcinet.ru"},
        {"Singapore", "whois.sgnic.sg"},
        {"Slovak Republic", "whois.sk-nic.sk"},
        {"South Korea", "whois.kr"},
        {"Switzerland", "whois.nic.ch"},
        {"Sweden", "whois.iis.se"},
        {"Taiwan", "whois.twnic.net.tw"},
        {"Thailand", "whois.thnic.co.th"},
        {"Turkey", "whois.trabis.gov.tr"},
        {"United Arab Emirates", "whois.aeda.net.ae"},
        {"United Kingdom", "whois.nic.uk"},
        {"US Domain", "whois.nic.us"},
        {"US Government", "whois.nic.gov"},
    };
    return services;
}

// A label must hold no parenthesis, because the parser takes the first "(" and the first ")":
// "Europe (RIPE) (whois.ripe.net)" would yield the host "RIPE".
std::string WhoisServiceText(const WhoisService& service)
{
    return service.label + " (" + service.host + ")";
}

}  // namespace vantel
