#include "config/writer.h"

#include "config/block_pool.h"
#include "config/name_keys.h"
#include "config/protocol_row.h"
#include "config/tables.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ndis {
namespace {

// Keywords are padded to this column so that the equals signs line up. The assertion ties the run
// of spaces to the width, because Keyword cuts its padding out of that run.
constexpr std::size_t KeywordWidth = 25;
constexpr char Padding[] = "                         ";
static_assert(sizeof Padding == KeywordWidth + 1);
// Large enough that a sink sees few calls, small enough to stay in cache.
constexpr std::size_t BlockSize = 64 * 1024;
// Every line of the layout fits: a keyword, " = " and a record text or a number.
constexpr std::size_t LineRoom = 1024;

// Formats the layout into a buffer and hands it to the sink in blocks. After the first failed
// write it formats nothing more, so the sink never sees bytes after a gap.
class LayoutWriter
{
public:
    // `block`: how many bytes it gathers before it passes them on.
    explicit LayoutWriter(OutputSink& target, std::size_t block = BlockSize)
        : sink(target), buffer(block + LineRoom), blockSize(block)
    {
    }

    // A failure shows here only after a block was passed on, so it can be noticed many lines after
    // the text that was lost.
    bool Ok() const { return ok; }

    void Line(std::string_view text)
    {
        Put(text);
        EndLine();
    }

    void Header(std::string_view kind, std::string_view name)
    {
        Put('[');
        Put(kind);
        Put(' ');
        Put(name);
        Put(']');
        EndLine();
    }

    void Text(std::string_view keyword, std::string_view value)
    {
        Keyword(keyword);
        Put(" = ");
        Put(value);
        EndLine();
    }

    void Number(std::string_view keyword, long value)
    {
        Keyword(keyword);
        Put(" = ");
        AppendDecimal(value);
        EndLine();
    }

    void Flag(std::string_view keyword, std::uint16_t flags, std::uint16_t bit)
    {
        Text(keyword, (flags & bit) != 0 ? "Yes" : "No");
    }

    void Ip(std::string_view keyword, const IpAddress& address)
    {
        Keyword(keyword);
        Put(" = ");
        for (std::size_t i = 0; i < address.octets.size(); ++i) {
            if (i != 0) {
                Put('.');
            }
            // The octet is widened to long, so a value of 10 is printed as the digits "10" and not
            // as the character with that code.
            AppendDecimal(address.octets[i]);
        }
        EndLine();
    }

    void Hex4(std::string_view keyword, std::uint16_t value)
    {
        char digits[8];
        const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
        const auto length = static_cast<std::size_t>(end - digits);
        Keyword(keyword);
        Put(" = 0x");
        // to_chars writes no leading zeros, so they are added here: 0x1F gives "1f", length 2, and
        // two zeros make "0x001f". A 16-bit value has at most four digits, and zero itself still
        // gives one, so the result is "0x0000".
        Put(std::string_view("0000").substr(0, length < 4 ? 4 - length : 0));
        Put(std::string_view(digits, length));
        EndLine();
    }

    // The driver reads "LocalTelno =" with nothing after it as "no suffix".
    void Character(std::string_view keyword, char value)
    {
        Keyword(keyword);
        Put(" =");
        if (value != '\0') {
            Put(' ');
            Put(value);
        }
        EndLine();
    }

    // A failed flush counts as a failed write: the bytes still held by the stream have not
    // reached the file, and reporting success would lose them silently.
    bool Finish()
    {
        // The last, partly filled block goes out before the flush. Once a write has failed, the
        // flush is skipped and the result stays false.
        Pass();
        ok = ok && sink.Flush();
        return ok;
    }

private:
    void Keyword(std::string_view keyword)
    {
        // Cut first, so that the subtraction below cannot wrap around for a long keyword. "IP" is
        // followed by 23 spaces, and a keyword of 25 characters by none.
        keyword = keyword.substr(0, KeywordWidth);
        Put(keyword);
        Put(std::string_view(Padding).substr(0, KeywordWidth - keyword.size()));
    }

    void AppendDecimal(long value)
    {
        // Enough for a 64-bit long, which needs at most 20 characters with its sign. to_chars adds
        // no terminator, so the length comes from the end pointer.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        Put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    void EndLine()
    {
        Put("\r\n");
        // Checked at line ends, so a block normally ends with a whole line. The buffer is LineRoom
        // larger than the block: a line that starts at 65,535 held bytes still has 1,025 bytes of
        // room.
        if (used >= blockSize) {
            Pass();
        }
    }

    // A plain copy into the block: this runs a dozen times for every line of the file.
    void Put(std::string_view bytes)
    {
        // Fallback for text that does not fit behind what is held. The held bytes go out first to
        // keep the order, and text larger than the whole buffer then goes straight to the sink.
        if (bytes.size() > buffer.size() - used) {
            Pass();
            if (bytes.size() > buffer.size()) {
                ok = ok && sink.Write(bytes);
                return;
            }
        }
        std::memcpy(buffer.data() + used, bytes.data(), bytes.size());
        used += bytes.size();
    }
    void Put(char c) { Put(std::string_view(&c, 1)); }

    void Pass()
    {
        if (ok && used != 0) {
            ok = sink.Write(std::string_view(buffer.data(), used));
        }
        // Reset after a failure too. Later text is then still copied into the buffer but dropped
        // at the next pass, so the buffer cannot overrun.
        used = 0;
    }

    OutputSink& sink;
    std::vector<char> buffer;
    std::size_t blockSize;
    std::size_t used = 0;
    // Once false it stays false, which is what keeps later blocks from reaching the sink.
    bool ok = true;
};

void WriteSystemSection(Configuration& config, LayoutWriter& out)
{
    out.Line("[System]");
    const SystemCounts counts = CountForSystem(config);
    out.Number("NumHost", counts.hosts);
    out.Number("NumTelno", counts.phoneNumbers);
    out.Number("NumProfile", counts.usedProfiles);
    out.Number("NumProtocol", counts.usedProtocols);
    const SystemSettings& system = config.system;
    out.Number("NumChannel", system.numChannel);
    if (system.mtu != 0) {
        out.Number("Mtu", system.mtu);
    }
    out.Flag("PktAssembly", system.flags, SysPktAssembly);
    out.Flag("LoadHigh", system.flags, SysLoadHigh);
    out.Hex4("ControllerMask", system.controllerMask);
    if (!system.ipAddress.IsZero()) {
        out.Ip("IP", system.ipAddress);
    }
    const std::pair<std::string_view, std::string_view> texts[] = {
        {"PPPid", system.pppId},
        {"X.121address", system.x121Address},
        {"NUI", system.nui},
        {"MACaddress", system.macAddress},
    };
    for (const auto& [keyword, value] : texts) {
        if (!value.empty()) {
            out.Text(keyword, value);
        }
    }
    out.Line("");
}

void WritePhoneNumbers(const PhoneNumbers& numbers, LayoutWriter& out)
{
    for (const PhoneNumberEntry& entry : numbers) {
        if (entry.number.empty()) {
            continue;
        }
        // The two direction bits choose the keyword: both give "Telno", one gives the outgoing or
        // incoming form. An entry with neither bit writes no line.
        const bool outgoing = (entry.direction & DirOutgoing) != 0;
        const bool incoming = (entry.direction & DirIncoming) != 0;
        if (outgoing && incoming) {
            out.Text("Telno", entry.number);
        } else if (outgoing) {
            out.Text("OutgoingTelno", entry.number);
        } else if (incoming) {
            out.Text("IncomingTelno", entry.number);
        }
    }
}

// Adds the lines that depend on the host's protocol; a protocol without a table row adds none.
// partnerAddress has two roles: it is written as the PPP ID for a PPP row and as the X.121 address
// for an X.25 row. If a row carried both flags, the PPP branch would win.
void WriteProtocolSettings(const HostRecord& host, LayoutWriter& out)
{
    const ProtocolEntry* row = ProtocolRow(host.protocol);
    if (row == nullptr) {
        return;
    }
    if ((row->flags & ProtoPpp) != 0) {
        // ID and password are written only when PAP or CHAP is on, while the three flags below are
        // written for any PPP row.
        if ((host.flags & (HostPap | HostChap)) != 0) {
            out.Text("PPPid", host.partnerAddress);
            out.Text("PPPpasswd", host.pppPassword);
        }
        out.Flag("PAP", host.flags, HostPap);
        out.Flag("CHAP", host.flags, HostChap);
        out.Flag("INSECURE", host.flags, HostInsecure);
    } else if ((row->flags & ProtoX25) != 0) {
        out.Text("X.121address", host.partnerAddress);
    }
}

void WriteHostSection(const HostRecord& host, LayoutWriter& out)
{
    out.Header("Host", host.name);
    out.Ip("IP", host.ipAddress);
    WritePhoneNumbers(host.phoneNumbers, out);
    out.Text("Protocol", host.protocol);
    out.Text("Profile", host.profile);
    out.Number("ISDNService", host.isdnService);
    out.Number("ISDNAddinfo", host.isdnAddInfo);
    out.Character("LocalTelno", host.localTelno);
    out.Flag("IN", host.flags, HostIn);
    out.Flag("OUT", host.flags, HostOut);
    out.Flag("CallBack", host.flags, HostCallBack);
    WriteProtocolSettings(host, out);
    out.Line("");
}

void WriteProfileSection(const ProfileRecord& profile, LayoutWriter& out)
{
    out.Header("Profile", profile.name);
    out.Number("Interval", profile.interval);
    out.Number("MinConn", profile.minConn);
    out.Number("MaxConn", profile.maxConn);
    out.Number("InitConn", profile.initConn);
    out.Number("MinTime", profile.minTime);
    out.Number("MaxTime", profile.maxTime);
    out.Number("MaxFail", profile.maxFail);
    out.Number("BlockTime", profile.blockTime);
    out.Line("");
}

} // namespace

bool StringSink::Write(std::string_view bytes)
{
    text += bytes;
    return true;
}

bool FileSink::Write(std::string_view bytes)
{
    // A short count means that part of the block was not accepted, so it is reported as a failure.
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

bool FileSink::Flush()
{
    return std::fflush(stream) == 0;
}

bool WriteConfiguration(Configuration& config, OutputSink& sink)
{
    LayoutWriter out(sink);
    out.Line("");
    WriteSystemSection(config, out);
    for (const HostRecord& host : config.hosts) {
        // Checked before each section so that a long list is abandoned soon after a failed write
        // instead of being formatted for nothing.
        if (!out.Ok()) {
            return false;
        }
        if (!host.ipAddress.IsZero()) {
            WriteHostSection(host, out);
        }
    }
    for (const ProfileRecord& profile : config.profiles) {
        if (!out.Ok()) {
            return false;
        }
        WriteProfileSection(profile, out);
    }
    return out.Finish();
}

namespace {

// One section formatted on its own, through a buffer of a few lines.
template <typename Write> std::string SectionBytes(const Write& write)
{
    StringSink sink;
    LayoutWriter out(sink, LineRoom);
    write(out);
    // Needed before Text() is read: a section shorter than the block is still in the buffer until
    // now. The result can be ignored because StringSink reports no failure.
    out.Finish();
    return sink.Text();
}

// A number worked out from a record text, kept by the address of the text's bytes: partners
// that name a profile or protocol alike mostly share one block (the reader shares them), so the
// bytes of each are looked at once rather than once for every partner. A slot holds the last
// text that fell into it.
class TextMemo
{
public:
    const int* Find(const char* text) const
    {
        const Slot& slot = slots[SlotOf(text)];
        return slot.text == text ? &slot.value : nullptr;
    }

    void Keep(const char* text, int value) { slots[SlotOf(text)] = {text, value}; }

private:
    struct Slot
    {
        const char* text = nullptr;
        int value = 0;
    };

    static std::size_t SlotOf(const char* text)
    {
        return reinterpret_cast<std::uintptr_t>(text) / BlockPool::BlockSize % 64;
    }

    std::array<Slot, 64> slots{};
};

} // namespace

std::string SystemSectionBytes(Configuration& config)
{
    return SectionBytes([&](LayoutWriter& out) { WriteSystemSection(config, out); });
}

std::string HostSectionBytes(const HostRecord& host)
{
    return SectionBytes([&](LayoutWriter& out) {
        // The same condition as in WriteConfiguration, so that a host the file leaves out yields
        // no bytes here either.
        if (!host.ipAddress.IsZero()) {
            WriteHostSection(host, out);
        }
    });
}

std::string ProfileSectionBytes(const ProfileRecord& profile)
{
    return SectionBytes([&](LayoutWriter& out) { WriteProfileSection(profile, out); });
}

SystemCounts CountForSystem(Configuration& config)
{
    // One pass over the partners for all counts, so that they stay linear however many profiles
    // there are, and the partners are walked once.
    SystemCounts counts;
    counts.hosts = static_cast<int>(config.hosts.size());
    std::size_t phoneNumbers = 0;
    NameSet<> profilesInUse;
    bool protocolsInUse[ProtocolCount] = {};
    TextMemo profilesCounted;
    TextMemo protocolNumbers;
    for (const HostRecord& host : config.hosts) {
        phoneNumbers += host.phoneNumbers.size();
        if (!profilesCounted.Find(host.profile.data())) {
            profilesInUse.insert(std::string_view(host.profile));
            profilesCounted.Keep(host.profile.data(), 0);
        }
        const int* known = protocolNumbers.Find(host.protocol.data());
        const int number = known ? *known : FindProtocol(host.protocol);
        if (!known) {
            protocolNumbers.Keep(host.protocol.data(), number);
        }
        if (number >= 0) {
            protocolsInUse[number] = true;
        }
    }
    counts.phoneNumbers = static_cast<int>(phoneNumbers);
    for (const ProfileRecord& profile : config.profiles) {
        if (profilesInUse.count(profile.name) != 0) {
            ++counts.usedProfiles;
        }
    }
    if (!HasDefaultProfileRecord(config) && profilesInUse.count("default") != 0) {
        ++counts.usedProfiles;
    }
    config.system.flags &= static_cast<std::uint16_t>(~SysPktAssembly);
    for (int number = 0; number < ProtocolCount; ++number) {
        if (!protocolsInUse[number]) {
            continue;
        }
        ++counts.usedProtocols;
        // Rows with a packet layer need the driver's packet assembly.
        const std::string_view keyword = ProtocolTable[static_cast<std::size_t>(number)].keyword;
        if (keyword == "T.70" || keyword == "X.25" || keyword == "T.70_56" ||
            keyword == "X.25_56") {
            config.system.flags |= SysPktAssembly;
        }
    }
    return counts;
}

} // namespace ndis
