// Property: a configuration written, read back and written again differs from the original only
// in the ways the file format cannot carry, and from the second write on the bytes stay put.

#include "config/line_diff.h"
#include "config/model.h"
#include "config/reader.h"
#include "config/tables.h"
#include "config/text.h"
#include "config/warning_log.h"
#include "config/writer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace ndis {
namespace {

using testing::FirstDifference;
using testing::Visible;

// Blanks, the comment and quote characters, brackets and letters of the code page's upper half
// are the bytes most likely to upset a reader.
constexpr std::string_view NameBytes = "abcWXYZ0189 .-_;]\"=[\t\xE4\xF6\xFC\xDF\xC4\x80\xA0\xFF";
// Holds both ";" and the double quote, so generated values reach each branch of ValueAsRead,
// including a quote that is never closed.
constexpr std::string_view ValueBytes = "abAB09 \t;\"]=-.#\xE4\xFC\xDF\x80\xFF";
constexpr std::string_view PhoneBytes = "0123456789#*sS@-/nN "; // the reader drops n, N and blanks
// 22 characters; the draw for the MAC address uses 21 as its highest index and must follow any
// change here.
constexpr std::string_view HexDigits = "0123456789abcdefABCDEF";

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        c = LowerAscii(c);
    }
    return lower;
}

// The part of a header name that survives: up to the first "]".
std::string_view KeptName(std::string_view name)
{
    // Without a "]" find gives npos and substr returns the whole name. The result is a view into
    // the caller's text and must not outlive it.
    return name.substr(0, name.find(']'));
}

// Draws everything from one engine, so a seed fixes the whole sequence of configurations. Adding,
// removing or reordering a draw changes all that follow it. The sequence may also differ between
// standard libraries, since the standard leaves the algorithm of uniform_int_distribution open.
class ConfigurationGenerator
{
public:
    explicit ConfigurationGenerator(unsigned seed) : random(seed) {}

    // Profiles are made before hosts because HostProfile picks from those already in config.
    // Profiles and hosts have separate key sets, so a host may bear the name of a profile but no
    // two records of one kind clash.
    Configuration Next()
    {
        Configuration config;
        ResetSystemSettings(config.system);
        GenerateSystem(config.system);
        std::set<std::string> profileKeys;
        const int profiles = Below(5);
        for (int i = 0; i < profiles; ++i) {
            GenerateProfile(config.profiles.emplace_back(), profileKeys);
        }
        std::set<std::string> hostKeys;
        const int hosts = Below(13);
        for (int i = 0; i < hosts; ++i) {
            GenerateHost(config, config.hosts.emplace_back(), hostKeys);
        }
        return config;
    }

private:
    // Gives 0 to bound - 1 and needs a bound of at least 1; HostProfile checks for an empty
    // profile list before it asks.
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }
    bool Chance(int percent) { return Below(100) < percent; }

    // Includes largest, unlike Below. It draws an int and converts it because
    // uniform_int_distribution is not defined for 8-bit types; largest must fit into Number.
    template <typename Number> Number UpTo(int largest)
    {
        return static_cast<Number>(Below(largest + 1));
    }

    // The length runs from 0 to maxLength, so empty texts come up as well. The blanks only set the
    // length and are all overwritten.
    std::string Text(std::string_view bytes, std::size_t maxLength)
    {
        std::string text(UpTo<std::size_t>(static_cast<int>(maxLength)), ' ');
        for (char& c : text) {
            c = bytes[UpTo<std::size_t>(static_cast<int>(bytes.size()) - 1)];
        }
        return text;
    }

    std::string MixedCase(std::string_view text)
    {
        std::string mixed(text);
        for (char& c : mixed) {
            c = Chance(50) ? LowerAscii(c) : UpperAscii(c);
        }
        return mixed;
    }

    // Unique as the reader tells sections apart: by the kept name ignoring case. Without blanks
    // at its ends, as every entry field trims them.
    std::string UniqueName(std::set<std::string>& keys)
    {
        for (;;) {
            std::string name = Text(NameBytes, NameCapacity);
            const std::string_view kept = KeptName(name);
            // The insert stands last, so a key is recorded only for a name that passes the other
            // tests. "a]b" is accepted under the key "a", after which "A]c" is drawn again. "a ]b"
            // is refused, because its kept part "a " ends in a blank.
            if (!kept.empty() && TrimBlanks(kept) == kept && TrimBlanks(name) == name &&
                keys.insert(Lower(kept)).second) {
                return name;
            }
        }
    }

    // zeroPercent is the chance of an all-zero address, which matters for hosts: the file does not
    // bring those back.
    IpAddress Address(int zeroPercent)
    {
        IpAddress address;
        if (!Chance(zeroPercent)) {
            for (auto& octet : address.octets) {
                octet = UpTo<std::uint8_t>(255);
            }
        }
        return address;
    }

    void GenerateSystem(SystemSettings& system)
    {
        system.flags = static_cast<std::uint16_t>((Chance(70) ? SysLoadHigh : 0) |
                                                  (Chance(30) ? SysPktAssembly : 0));
        system.numChannel = UpTo<std::int16_t>(300);
        system.mtu = Chance(50) ? 0 : UpTo<std::uint16_t>(32000);
        system.controllerMask = UpTo<std::uint16_t>(65535);
        system.ipAddress = Address(20);
        system.x121Address = Text(ValueBytes, AddressCapacity);
        system.pppId = Text(ValueBytes, AddressCapacity);
        system.nui = Text(ValueBytes, AddressCapacity);
        // In the other half of the cases the MAC address stays as ResetSystemSettings left it.
        if (Chance(50)) {
            std::string digits;
            for (std::size_t i = 0; i < MacAddressLength; ++i) {
                digits += HexDigits[UpTo<std::size_t>(21)];
            }
            system.macAddress = digits;
        }
    }

    void GenerateProfile(ProfileRecord& profile, std::set<std::string>& keys)
    {
        InitProfileRecord(profile);
        // The key is inserted only when the 15 percent chance comes up. If "default" is already
        // taken, insert fails and UniqueName steps in. UniqueName cannot make "default" by itself,
        // as NameBytes has no "d".
        profile.name =
            Chance(15) && keys.insert("default").second ? MixedCase("default") : UniqueName(keys);
        profile.initConn = UpTo<std::uint8_t>(32);
        profile.minConn = UpTo<std::uint8_t>(32);
        profile.maxConn = UpTo<std::uint8_t>(32);
        profile.blockTime = UpTo<std::uint16_t>(9999);
        profile.maxFail = UpTo<std::uint16_t>(9999);
        profile.minTime = UpTo<std::uint16_t>(9999);
        profile.maxTime = UpTo<std::uint16_t>(9999);
        profile.interval = UpTo<std::uint16_t>(999);
    }

    void GenerateHost(const Configuration& config, HostRecord& host, std::set<std::string>& keys)
    {
        InitHostRecord(host);
        host.name = UniqueName(keys);
        host.ipAddress = Address(10);
        host.partnerAddress = Text(ValueBytes, AddressCapacity);
        host.pppPassword = Text(ValueBytes, AddressCapacity);
        host.isdnService = static_cast<std::uint8_t>(1 + Below(16));
        host.isdnAddInfo = UpTo<std::uint8_t>(255);
        host.localTelno = Chance(40) ? '\0' : static_cast<char>('0' + Below(10));
        host.flags = 0;
        // Each flag is drawn by itself and regardless of the protocol, so PAP, CHAP and INSECURE
        // also turn up on hosts whose protocol cannot carry them through the file.
        for (const std::uint16_t bit :
             {HostIn, HostOut, HostCallBack, HostChap, HostPap, HostInsecure}) {
            host.flags = static_cast<std::uint16_t>(host.flags | (Chance(50) ? bit : 0));
        }
        // Taken from the table, so FindProtocol finds a row for each generated host;
        // ExpectedAfterReading uses its result as an index without a check.
        host.protocol = MixedCase(ProtocolTable[UpTo<std::size_t>(ProtocolCount - 1)].keyword);
        host.profile = HostProfile(config);
        const int numbers = Below(5);
        for (int i = 0; i < numbers; ++i) {
            PhoneNumberEntry& entry = host.phoneNumbers.emplace_back();
            // 0 to 3, so an entry may also have no direction. Such an entry falls into none of the
            // groups in NumbersAsRead and is lost.
            entry.direction = UpTo<std::uint8_t>(3);
            entry.number = Chance(10) ? "" : Text(PhoneBytes, PhoneNumberCapacity);
        }
    }

    std::string HostProfile(const Configuration& config)
    {
        // Without profiles, or in a quarter of the other cases, the host names the default profile
        // or "Missing". No generated profile can be called "Missing", since NameBytes has no "M",
        // so it stands for a reference that leads nowhere.
        if (config.profiles.empty() || Chance(25)) {
            return Chance(80) ? MixedCase("default") : "Missing";
        }
        return MixedCase(
            std::next(config.profiles.begin(), Below(static_cast<int>(config.profiles.size())))
                ->name);
    }

    std::mt19937 random;
};

// What the reader makes of a written text value: cut at the first ";" outside double quotes,
// without blanks at either end.
std::string ValueAsRead(std::string_view text)
{
    // The quotes only steer the search for ";" and stay in the value. ab;c gives ab, while "a;b"
    // ;c gives "a;b" with its quotes. After an unclosed quote no ";" cuts any more.
    bool quoted = false;
    std::size_t end = 0;
    for (; end < text.size(); ++end) {
        if (text[end] == '"') {
            quoted = !quoted;
        } else if (text[end] == ';' && !quoted) {
            break;
        }
    }
    return std::string(TrimBlanks(text.substr(0, end)));
}

bool IsDialCharacter(char c)
{
    return (c >= '0' && c <= '9') || std::string_view("#*sS@-/").find(c) != std::string_view::npos;
}

// Written grouped by keyword, read back outgoing-only first, then incoming-only, then both,
// equal numbers (ignoring case) merging their directions into the first.
PhoneNumbers NumbersAsRead(const PhoneNumbers& written)
{
    PhoneNumbers read;
    // The cast gives all three elements one type, which the braced list needs for its own type to
    // be deduced.
    for (const std::uint8_t group :
         {DirOutgoing, DirIncoming, std::uint8_t(DirIncoming | DirOutgoing)}) {
        for (const PhoneNumberEntry& entry : written) {
            const std::string_view value = TrimBlanks(entry.number);
            // Compares the whole direction and not single bits, so an entry with both directions
            // belongs to the last group only. Numbers that are empty or blank are not expected
            // back.
            if (entry.direction != group || value.empty()) {
                continue;
            }
            std::string number;
            for (const char c : value) {
                // Characters that cannot be dialled are dropped before the length is counted. A
                // value such as "nN" passes the check for blanks but leaves an empty number here,
                // which is still stored as an entry.
                if (IsDialCharacter(c) && number.size() < PhoneNumberCapacity) {
                    number += c;
                }
            }
            // "12" outgoing and "1 2" incoming both become "12": the second adds its direction to
            // the first, which keeps its place. Two numbers left empty merge in the same way.
            if (PhoneNumberEntry* same = FindPhoneNumber(read, number)) {
                same->direction |= group;
            } else {
                read.push_back(PhoneNumberEntry{group, number});
            }
        }
    }
    return read;
}

// The configuration that reading the written form of `config` must give, built from the
// differences the file format is known to make.
Configuration ExpectedAfterReading(const Configuration& config)
{
    Configuration expected;
    expected.system = config.system;
    SystemSettings& system = expected.system;
    system.flags &= SysLoadHigh; // PktAssembly is derived, never read
    system.x121Address = ValueAsRead(system.x121Address);
    system.pppId = ValueAsRead(system.pppId);
    system.nui = ValueAsRead(system.nui);
    // Must come before the hosts, because their profile is looked up in expected, under the names
    // as cut here.
    for (const ProfileRecord& profile : config.profiles) {
        ProfileRecord& kept = expected.profiles.emplace_back(profile);
        kept.name = KeptName(profile.name);
    }
    for (const HostRecord& host : config.hosts) {
        // A host without an address is not expected back at all, so the list may get shorter.
        if (host.ipAddress.IsZero()) {
            continue;
        }
        HostRecord& kept = expected.hosts.emplace_back(host);
        kept.name = KeptName(host.name);
        kept.phoneNumbers = NumbersAsRead(host.phoneNumbers);
        // The cast relies on the protocol being in the table.
        const std::uint8_t rowFlags =
            ProtocolTable[static_cast<std::size_t>(FindProtocol(host.protocol))].flags;
        const bool ppp = (rowFlags & ProtoPpp) != 0;
        const bool authenticated = ppp && (host.flags & (HostPap | HostChap)) != 0;
        // A row with both flags counts as PPP, so an X.25 address alone never saves the partner
        // address of a PPP host without PAP or CHAP.
        const bool x25 = !ppp && (rowFlags & ProtoX25) != 0;
        // The partner address comes back for PPP with PAP or CHAP and for X.25, the password for
        // the first of these only. Elsewhere both are expected empty, whatever the generator put
        // in.
        kept.partnerAddress = authenticated || x25 ? ValueAsRead(host.partnerAddress) : "";
        kept.pppPassword = authenticated ? ValueAsRead(host.pppPassword) : "";
        // PAP, CHAP and INSECURE are written for PPP rows only.
        if (!ppp) {
            kept.flags &= HostIn | HostOut | HostCallBack;
        }
        // The host names the profile in full while expected holds the cut name. A host that refers
        // to "a]b" finds only "a" there and so normally falls back to "Default". If the profile is
        // found, the host keeps its own spelling, not that of the profile.
        const std::string profile = ValueAsRead(host.profile);
        kept.profile = !profile.empty() && IsKnownProfile(FindProfile(expected, profile))
                           ? profile
                           : "Default";
    }
    return expected;
}

// Every field that the file carries, one line each, for a readable comparison.
std::string Describe(const Configuration& config)
{
    auto ip = [](const IpAddress& address) {
        return std::to_string(address.octets[0]) + "." + std::to_string(address.octets[1]) + "." +
               std::to_string(address.octets[2]) + "." + std::to_string(address.octets[3]);
    };
    const SystemSettings& s = config.system;
    std::string text =
        "system flags=" + std::to_string(s.flags) + " channels=" + std::to_string(s.numChannel) +
        " mtu=" + std::to_string(s.mtu) + " mask=" + std::to_string(s.controllerMask) +
        " ip=" + ip(s.ipAddress) + " x121=[" + Visible(s.x121Address) + "] nui=[" + Visible(s.nui) +
        "] ppp=[" + Visible(s.pppId) + "] mac=[" + s.macAddress + "]\n";
    for (const ProfileRecord& p : config.profiles) {
        text += "profile [" + Visible(p.name) + "] " + std::to_string(p.initConn) + " " +
                std::to_string(p.minConn) + " " + std::to_string(p.maxConn) + " " +
                std::to_string(p.blockTime) + " " + std::to_string(p.maxFail) + " " +
                std::to_string(p.minTime) + " " + std::to_string(p.maxTime) + " " +
                std::to_string(p.interval) + "\n";
    }
    for (const HostRecord& h : config.hosts) {
        text += "host [" + Visible(h.name) + "] ip=" + ip(h.ipAddress) + " partner=[" +
                Visible(h.partnerAddress) + "] password=[" + Visible(h.pppPassword) +
                "] service=" + std::to_string(h.isdnService) + "/" + std::to_string(h.isdnAddInfo) +
                " suffix=" + std::to_string(int{h.localTelno}) +
                " flags=" + std::to_string(h.flags) + " protocol=" + h.protocol + " profile=[" +
                Visible(h.profile) + "]\n";
        for (const PhoneNumberEntry& n : h.phoneNumbers) {
            text += "  number " + std::to_string(n.direction) + " [" + n.number + "]\n";
        }
    }
    return text;
}

bool HasEmptyNumber(const Configuration& config)
{
    for (const HostRecord& host : config.hosts) {
        for (const PhoneNumberEntry& entry : host.phoneNumbers) {
            if (entry.number.empty()) {
                return true;
            }
        }
    }
    return false;
}

std::string Written(Configuration& config)
{
    StringSink sink;
    // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(WriteConfiguration(config, sink));
    return sink.Text();
}

Configuration Read(const std::string& text)
{
    Configuration config;
    // Warnings are dropped with the log; hosts that refer to an unknown profile are part of the
    // generated input.
    WarningLog log;
    ReadConfigurationFile(text, config, log);
    return config;
}

TEST(RoundTrip, WritingReadingAndWritingAgainChangesOnlyWhatTheFormatCannotCarry)
{
    // The seed is fixed, so the round named in a failure can be run again.
    ConfigurationGenerator generator(20240611);
    for (int round = 0; round < 400; ++round) {
        Configuration original = generator.Next();
        const std::string first = Written(original);
        Configuration read = Read(first);

        const std::string expected = Describe(ExpectedAfterReading(original));
        const std::string actual = Describe(read);
        // ASSERT_TRUE on a comparison instead of ASSERT_EQ, which would print both long texts in
        // full; FirstDifference shows just where they part.
        ASSERT_TRUE(actual == expected) << "round " << round << "\n"
                                        << FirstDifference(expected, actual) << "written:\n"
                                        << Visible(first);

        const std::string second = Written(read);
        Configuration readAgain = Read(second);
        const std::string third = Written(readAgain);
        // An entry whose number had no dial character at all (only n or N) comes back empty:
        // NumTelno still counts it once, then it is gone. Otherwise the second write is final.
        const std::string& settled = HasEmptyNumber(read) ? third : second;
        // Shows that the bytes have come to rest: reading settled and writing the result must
        // reproduce it exactly.
        Configuration settledRead = Read(settled);
        const std::string next = Written(settledRead);
        ASSERT_TRUE(next == settled) << "round " << round << "\n"
                                     << FirstDifference(settled, next) << "written:\n"
                                     << Visible(settled);
    }
}

TEST(RoundTrip, CarriesQuotedSemicolonsAndDirectionPrefixesThroughAWrite)
{
    // The ";" cuts ">089;1" to an outgoing 089, and "<089 2" loses its blank and becomes an
    // incoming 0892. In PPPid the quotes protect the ";". The escape \xFC ends before the "n",
    // which is not a hex digit.
    Configuration example =
        Read("; a comment\r\n\r\n[System]\r\nNumChannel = 2\r\nIP = 10.0.0.1\r\n"
             "[Host M\xFCnchen]\r\nIP = 10.0.0.2\r\nTelno = >089;1\r\nTelno = <089 2\r\n"
             "Protocol = ppp\r\nPAP = yes\r\nPPPid = \"a;b\"\r\nPPPPW = x\r\nProfile = fast\r\n"
             "[Profile Fast]\r\nMaxConn = 2\r\n");
    const std::string text = Written(example);
    // Searched as one run of text, so it also fixes the order of the lines and that nothing stands
    // between them. The prefixes ">" and "<" have turned into keywords, and "fast" keeps the
    // host's spelling although the section is [Profile Fast].
    EXPECT_NE(text.find("[Host M\xFCnchen]\r\nIP                        = 10.0.0.2\r\n"
                        "OutgoingTelno             = 089\r\n"
                        "IncomingTelno             = 0892\r\n"
                        "Protocol                  = ppp\r\n"
                        "Profile                   = fast\r\n"),
              std::string::npos)
        << Visible(text);
    // The password was read under the short keyword PPPPW and is written under PPPpasswd.
    EXPECT_NE(text.find("PPPid                     = \"a;b\"\r\n"
                        "PPPpasswd                 = x\r\n"),
              std::string::npos)
        << Visible(text);
    Configuration again = Read(text);
    // One write is enough here, because no number of this host is left empty by the read.
    EXPECT_EQ(Written(again), text);
}

} // namespace
} // namespace ndis
