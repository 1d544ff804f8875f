#pragma once

#include "config/model.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace ndis {

// Where the writer's bytes go. Either operation may fail; the writer stops at the first failure.
struct OutputSink
{
    virtual ~OutputSink() = default;
    virtual bool Write(std::string_view bytes) = 0;
    virtual bool Flush() { return true; }
};

// Collects the bytes in memory.
class StringSink : public OutputSink
{
public:
    bool Write(std::string_view bytes) override;
    const std::string& Text() const { return text; }

private:
    std::string text;
};

// Writes to a stream the caller opened in binary mode and closes itself (for example stdout).
class FileSink : public OutputSink
{
public:
    explicit FileSink(std::FILE* target) : stream(target) {}
    bool Write(std::string_view bytes) override;
    bool Flush() override;

private:
    std::FILE* stream;
};

// Writes the whole configuration in the driver's fixed layout (CR LF line ends, texts as stored).
// True when every byte reached the sink and the final flush succeeded. Recomputes SysPktAssembly.
bool WriteConfiguration(Configuration& config, OutputSink& sink);

// The bytes the save writes for one section. The file is a blank line, the [System] section,
// the section of every partner with an address and that of every profile, in list order: what
// an edit changed is told from the sections it touched, without writing the whole file.
std::string SystemSectionBytes(Configuration& config); // also sets or clears SysPktAssembly
std::string HostSectionBytes(const HostRecord& host);  // empty for a partner without an address
std::string ProfileSectionBytes(const ProfileRecord& profile);

// The derived counts of the [System] section.
struct SystemCounts
{
    int hosts = 0;
    int phoneNumbers = 0;
    int usedProfiles = 0;
    int usedProtocols = 0;
};
SystemCounts CountForSystem(Configuration& config); // also sets or clears SysPktAssembly

} // namespace ndis
