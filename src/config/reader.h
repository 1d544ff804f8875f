#pragma once

#include "config/model.h"
#include "config/warning_log.h"

#include <string_view>

namespace ndis {

// Reads a configuration file's bytes into `config`: resets the system settings, reads [System],
// then appends a record for every profile section and then for every host section, in file
// order. It does not empty the lists first. Problems go into `log` and never stop the read; the
// log's observer hears of each whole, with its line, of each value taken as other than written,
// and, when it wants them, of the lines a save does not keep. True when at least one warning
// arose. Any bytes at all are read in time and memory linear in their size.
bool ReadConfigurationFile(std::string_view content, Configuration& config, WarningLog& log);

} // namespace ndis
