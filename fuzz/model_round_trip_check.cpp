#include "model_round_trip_check.h"

#include "config/model.h"
#include "config/protocol_row.h"
#include "config/reader.h"
#include "config/save_checks.h"
#include "config/writer.h"

#include <algorithm>
#include <set>
#include <vector>

namespace ndis {
namespace {

constexpr std::uint8_t DirBoth = DirIncoming | DirOutgoing;

// The differences a save and a new load may show, and why none of them loses what the user
// entered:
//
// 1. Partners whose IP address is 0.0.0.0 are left out: the file has no way to hold them, and
//    the checks before saving refuse such a configuration.
// 2. A partner or profile whose name the checks before saving find used twice may come back with
//    the values of its namesake, as both are read from one section; the save is refused until it
//    is renamed.
// 3. Phone numbers come back ordered by their keyword, as the reader takes the keywords one
//    after the other: outgoing only, incoming only, then both ways, each group in its old
//    order. The reader keeps only dial characters, so the letters "n" and "N", which the phone
//    number field admits, are dropped; a number left without any is left out, and one that
//    becomes another's adds its direction to it. (A configuration read from a file holds only
//    dial characters already.)
// 4. The partner address, the PPP password and the PAP, CHAP and INSECURE flags are written only
//    where the protocol uses them: the X.121 address for X.25 rows; the PPP ID and password for
//    PPP rows with PAP or CHAP; the three flags for PPP rows. Elsewhere they come back empty or
//    clear.
// 5. The packet assembly flag of the system settings is derived from the protocols when the
//    file is written and is not read.

struct RoundTrip
{
    Configuration first;  // as read from the bytes, after the write
    Configuration second; // as read back from what was written
};

RoundTrip ReadWriteRead(std::string_view bytes)
{
    RoundTrip trip;
    WarningLog log;
    ReadConfigurationFile(bytes, trip.first, log);
    StringSink sink;
    WriteConfiguration(trip.first, sink);
    ReadConfigurationFile(sink.Text(), trip.second, log);
    return trip;
}

// The phone numbers as the reader takes them from the written lines: keyword by keyword
// (outgoing only, incoming only, both ways), each number cut to its dial characters, and a
// number met again adding its direction to the first.
PhoneNumbers ExpectedPhoneNumbers(const PhoneNumbers& numbers)
{
    PhoneNumbers expected;
    for (const std::uint8_t direction : {DirOutgoing, DirIncoming, DirBoth}) {
        for (const PhoneNumberEntry& entry : numbers) {
            if ((entry.direction & DirBoth) != direction) {
                continue;
            }
            std::string dialled;
            for (const char c : std::string_view(entry.number)) {
                if (IsDialCharacter(c)) {
                    dialled.push_back(c);
                }
            }
            if (dialled.empty()) {
                continue;
            }
            const auto same = std::find_if(expected.begin(), expected.end(), [&](const auto& e) {
                return std::string_view(e.number) == dialled;
            });
            if (same != expected.end()) {
                same->direction |= direction;
            } else {
                expected.push_back({direction, dialled});
            }
        }
    }
    return expected;
}

// What a partner is expected to look like after the round trip.
HostRecord ExpectedHost(const HostRecord& host)
{
    HostRecord expected = host;
    expected.phoneNumbers = ExpectedPhoneNumbers(host.phoneNumbers);

    const ProtocolEntry* row = ProtocolRow(host.protocol);
    const std::uint8_t protocolFlags = row == nullptr ? 0 : row->flags;
    const bool ppp = (protocolFlags & ProtoPpp) != 0;
    const bool authenticates = ppp && (host.flags & (HostPap | HostChap)) != 0;
    if (!authenticates) {
        expected.pppPassword.clear();
        if ((protocolFlags & ProtoX25) == 0) {
            expected.partnerAddress.clear();
        }
    }
    if (!ppp) {
        expected.flags &= static_cast<std::uint16_t>(~(HostPap | HostChap | HostInsecure));
    }
    return expected;
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

class Comparison
{
public:
    bool Ok() const { return failure.empty(); }
    const std::string& Failure() const { return failure; }

    void Text(const std::string& where, std::string_view expected, std::string_view actual)
    {
        if (Ok() && expected != actual) {
            failure = where + ": " + Quoted(expected) + " became " + Quoted(actual) + "\n";
        }
    }

    void Number(const std::string& where, long expected, long actual)
    {
        if (Ok() && expected != actual) {
            failure = where + ": " + std::to_string(expected) + " became " +
                      std::to_string(actual) + "\n";
        }
    }

    void Ip(const std::string& where, const IpAddress& expected, const IpAddress& actual)
    {
        for (std::size_t i = 0; i < expected.octets.size(); ++i) {
            Number(where + " octet " + std::to_string(i), expected.octets[i], actual.octets[i]);
        }
    }

private:
    std::string failure;
};

void CompareSystem(const SystemSettings& expected, const SystemSettings& actual, Comparison& check)
{
    const auto flags = [](const SystemSettings& system) { return system.flags & ~SysPktAssembly; };
    check.Number("system flags", flags(expected), flags(actual));
    check.Number("system numChannel", expected.numChannel, actual.numChannel);
    check.Number("system mtu", expected.mtu, actual.mtu);
    check.Number("system controllerMask", expected.controllerMask, actual.controllerMask);
    check.Ip("system ipAddress", expected.ipAddress, actual.ipAddress);
    check.Text("system x121Address", expected.x121Address, actual.x121Address);
    check.Text("system nui", expected.nui, actual.nui);
    check.Text("system pppId", expected.pppId, actual.pppId);
    check.Text("system macAddress", expected.macAddress, actual.macAddress);
}

void CompareHost(const std::string& where, const HostRecord& expected, const HostRecord& actual,
                 Comparison& check)
{
    check.Text(where + " name", expected.name, actual.name);
    check.Ip(where + " ipAddress", expected.ipAddress, actual.ipAddress);
    check.Text(where + " partnerAddress", expected.partnerAddress, actual.partnerAddress);
    check.Text(where + " pppPassword", expected.pppPassword, actual.pppPassword);
    check.Number(where + " isdnService", expected.isdnService, actual.isdnService);
    check.Number(where + " isdnAddInfo", expected.isdnAddInfo, actual.isdnAddInfo);
    check.Number(where + " localTelno", expected.localTelno, actual.localTelno);
    check.Number(where + " flags", expected.flags, actual.flags);
    check.Text(where + " protocol", expected.protocol, actual.protocol);
    check.Text(where + " profile", expected.profile, actual.profile);
    check.Number(where + " phone number count", static_cast<long>(expected.phoneNumbers.size()),
                 static_cast<long>(actual.phoneNumbers.size()));
    auto e = expected.phoneNumbers.begin();
    auto a = actual.phoneNumbers.begin();
    for (int i = 0; check.Ok() && e != expected.phoneNumbers.end(); ++i, ++e, ++a) {
        const std::string number = where + " phone number " + std::to_string(i);
        check.Text(number, e->number, a->number);
        check.Number(number + " direction", e->direction, a->direction);
    }
}

void CompareProfile(const std::string& where, const ProfileRecord& expected,
                    const ProfileRecord& actual, Comparison& check)
{
    check.Text(where + " name", expected.name, actual.name);
    check.Number(where + " initConn", expected.initConn, actual.initConn);
    check.Number(where + " minConn", expected.minConn, actual.minConn);
    check.Number(where + " maxConn", expected.maxConn, actual.maxConn);
    check.Number(where + " blockTime", expected.blockTime, actual.blockTime);
    check.Number(where + " maxFail", expected.maxFail, actual.maxFail);
    check.Number(where + " minTime", expected.minTime, actual.minTime);
    check.Number(where + " maxTime", expected.maxTime, actual.maxTime);
    check.Number(where + " interval", expected.interval, actual.interval);
}

// The records the checks before saving find named like an earlier one.
struct Namesakes
{
    std::set<const HostRecord*> hosts;
    std::set<const ProfileRecord*> profiles;
};

Namesakes FlaggedNamesakes(Configuration& config)
{
    Namesakes flagged;
    for (const SaveCheckFailure& failure : FailedSaveChecks(config)) {
        if (failure.check == SaveCheck::PartnerNameTwice) {
            flagged.hosts.insert(failure.partner);
        } else if (failure.check == SaveCheck::ProfileNameTwice) {
            flagged.profiles.insert(failure.profile);
        }
    }
    return flagged;
}

void CompareHosts(const Configuration& first, const Configuration& second,
                  const std::set<const HostRecord*>& namesakes, Comparison& check)
{
    std::vector<const HostRecord*> written;
    for (const HostRecord& host : first.hosts) {
        if (!host.ipAddress.IsZero()) {
            written.push_back(&host);
        }
    }
    check.Number("partner count", static_cast<long>(written.size()),
                 static_cast<long>(second.hosts.size()));
    auto actual = second.hosts.begin();
    for (std::size_t i = 0; check.Ok() && i < written.size(); ++i, ++actual) {
        const std::string where = "partner " + std::to_string(i);
        if (namesakes.contains(written[i])) {
            check.Text(where + " name", written[i]->name, actual->name);
        } else {
            CompareHost(where, ExpectedHost(*written[i]), *actual, check);
        }
    }
}

void CompareProfiles(const Configuration& first, const Configuration& second,
                     const std::set<const ProfileRecord*>& namesakes, Comparison& check)
{
    check.Number("profile count", static_cast<long>(first.profiles.size()),
                 static_cast<long>(second.profiles.size()));
    auto actual = second.profiles.begin();
    int i = 0;
    for (auto expected = first.profiles.begin(); check.Ok() && expected != first.profiles.end();
         ++expected, ++actual, ++i) {
        const std::string where = "profile " + std::to_string(i);
        if (namesakes.contains(&*expected)) {
            check.Text(where + " name", expected->name, actual->name);
        } else {
            CompareProfile(where, *expected, *actual, check);
        }
    }
}

} // namespace

bool ModelSurvivesRoundTrip(std::string_view bytes, std::string& failure)
{
    RoundTrip trip = ReadWriteRead(bytes);
    Comparison check;
    CompareSystem(trip.first.system, trip.second.system, check);
    const Namesakes namesakes = FlaggedNamesakes(trip.first);
    CompareHosts(trip.first, trip.second, namesakes.hosts, check);
    CompareProfiles(trip.first, trip.second, namesakes.profiles, check);
    failure = check.Failure();
    return check.Ok();
}

} // namespace ndis
