#pragma once

#include <string>
#include <string_view>

namespace ndis {

// Reads `bytes` as a configuration file, writes it, reads that output back and compares the two
// configurations record by record. Only the differences the file format is known to have are
// allowed (listed in the .cpp). False with a description of the first other difference.
bool ModelSurvivesRoundTrip(std::string_view bytes, std::string& failure);

} // namespace ndis
