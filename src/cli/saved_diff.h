#pragma once

#include <string>
#include <string_view>

namespace ndis {

// The sections whose saved bytes differ between `beforeText` and `afterText` (both as the writer
// lays a file out), as a unified diff headed by `path`: each changed section is one hunk that shows
// it whole, a section added or deleted one hunk of its lines. Every PPP password is shown as
// ********, marked "(changed)" on the side where it differs. The text is UTF-8 with plain line
// ends; empty when no section differs.
std::string SavedSectionsDiff(std::string_view beforeText, std::string_view afterText,
                              std::string_view path);

} // namespace ndis
