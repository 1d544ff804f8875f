/*
 * Checks configuration bytes by a round trip through the reader and writer, and produces bytes
 * that suit that check. HelperBytes belongs on the sending side, ConfigurationBytesRefusal on the
 * receiving one.
 */
#include "helper/configuration_bytes.h"

#include "config/model.h"
#include "config/reader.h"
#include "config/save_checks.h"
#include "config/warning_log.h"
#include "config/writer.h"

namespace ndis {

std::optional<std::string> ConfigurationBytesRefusal(std::string_view bytes)
{
    Configuration config;
    WarningLog log;
    // True means the read met problems, whereas WriteConfiguration below returns false on failure.
    if (ReadConfigurationFile(bytes, config, log)) {
        return "the bytes do not read as a configuration without problems";
    }
    if (config.hosts.empty()) {
        return "the configuration has no partner";
    }
    if (!FailedSaveChecks(config).empty()) {
        return "the configuration fails a check before saving";
    }
    StringSink written;
    if (!WriteConfiguration(config, written) || written.Text() != bytes) {
        return "the bytes are not what the configuration writes";
    }
    return std::nullopt;
}

std::string HelperBytes(Configuration& config)
{
    StringSink written;
    WriteConfiguration(config, written);
    // A fresh configuration takes the reread, so the caller's own keeps its order of numbers.
    Configuration reread;
    WarningLog log;
    ReadConfigurationFile(written.Text(), reread, log);
    StringSink regrouped;
    WriteConfiguration(reread, regrouped);
    return regrouped.Text();
}

} // namespace ndis
