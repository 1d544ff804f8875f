#pragma once

#include <sys/types.h>

#include <optional>
#include <string_view>

namespace ndis {

// The extended attribute that holds a file's access ACL, in the kernel's binary form.
inline constexpr const char* AccessAclAttribute = "system.posix_acl_access";

// The mode a file may have without its ACL so that nobody gets more access than the ACL gave:
// the owning group gets its own entry's rights, not the mask's, and the group and the others get
// no more than any named user or group had, since a named entry may deny what the rest may do.
// None when `acl` is not an access ACL in the kernel's form.
std::optional<mode_t> ModeWithoutAcl(mode_t mode, std::string_view acl);

} // namespace ndis
