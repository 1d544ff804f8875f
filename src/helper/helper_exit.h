#pragma once

#include <string_view>

namespace ndis {

// How the administrator's save ended, as its exit status. pkexec itself ends with 126 when the
// user dismissed the authentication and with 127 when it was refused or failed, so those two
// are never used here.
enum class HelperExit : int {
    Saved = 0,
    Usage = 1,            // the arguments are not what the editor passes
    TargetRefused = 2,    // not a file named ndis.cfg, or no regular file at the end of its links
    BytesRefused = 3,     // the bytes are not a configuration that the editor would save
    ChangedSinceLoad = 4, // the file or its folder is not the one the editor loaded
    SaveFailed = 5,       // nothing was written, or the old file is as it was
    SavedNotDurable = 6,  // in place, but its folder could not be synced
    SavedAttributesLost = 7, // in place, but not every attribute of the old file could be kept
};

// With SavedAttributesLost the line ends in this and the attributes not kept, as
// SaveResult::AttributesNotKeptText gives them.
inline constexpr std::string_view NotKeptMark = "; not kept: ";

} // namespace ndis
