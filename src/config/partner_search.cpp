/*
 * Looks for a text inside a partner's name with ASCII letter case ignored, then inside its
 * address, which is first written out in dotted decimal.
 */
#include "config/partner_search.h"

#include "config/text.h"

#include <algorithm>
#include <string>

namespace ndis {

namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char a, char b) { return LowerAscii(a) == LowerAscii(b); }) != text.end();
}

std::string DottedAddress(const IpAddress& address)
{
    std::string dotted;
    for (const std::uint8_t octet : address.octets) {
        if (!dotted.empty()) {
            dotted += '.';
        }
        dotted += std::to_string(octet);
    }
    return dotted;
}

} // namespace

bool PartnerMatches(const HostRecord& partner, std::string_view text)
{
    // Needed because std::search finds an empty part at the start of any non-empty name.
    if (text.empty()) {
        return false;
    }
    return ContainsIgnoringCase(partner.name, text) ||
           (!partner.ipAddress.IsZero() &&
            DottedAddress(partner.ipAddress).find(text) != std::string::npos);
}

} // namespace ndis
