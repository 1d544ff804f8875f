#pragma once

#include <string>
#include <string_view>

namespace ndis {

// Reads `bytes` as a configuration file, writes it, reads that output and writes again, then
// reads and writes once more. The first write may differ from the second (records the format
// cannot carry are gone after one round), but from the second on the bytes must stay the same.
// False with a description of the first difference when they do not, or when the first read
// tells of a line outside the file or of dropped lines out of order.
bool RoundTripIsStable(std::string_view bytes, std::string& failure);

} // namespace ndis
