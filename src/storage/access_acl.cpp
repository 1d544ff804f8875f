#include "storage/access_acl.h"

#include <cstdint>

namespace ndis {

namespace {

// The kernel's form (linux/posix_acl_xattr.h): a version, then entries of tag, rights and id,
// all little-endian.
constexpr std::uint32_t AclVersion = 2;
constexpr std::size_t HeaderSize = 4;
constexpr std::size_t EntrySize = 8;

enum AclTag : std::uint16_t {
    UserObject = 0x01,
    NamedUser = 0x02,
    GroupObject = 0x04,
    NamedGroup = 0x08,
    Mask = 0x10,
    Other = 0x20,
};

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

} // namespace

std::optional<mode_t> ModeWithoutAcl(mode_t mode, std::string_view acl)
{
    if (acl.size() < HeaderSize || (acl.size() - HeaderSize) % EntrySize != 0 ||
        LittleEndian(acl, 0, 4) != AclVersion) {
        return std::nullopt;
    }
    mode_t owner = 0;
    mode_t owningGroup = 0;
    mode_t others = 0;
    mode_t mask = 07;
    mode_t leastNamedUser = 07;
    mode_t leastNamed = 07; // of every named user and group
    bool named = false;
    bool complete = false;
    for (std::size_t at = HeaderSize; at < acl.size(); at += EntrySize) {
        const auto rights = static_cast<mode_t>(LittleEndian(acl, at + 2, 2) & 07);
        switch (LittleEndian(acl, at, 2)) {
        case UserObject:
            owner = rights;
            break;
        case NamedUser:
            leastNamedUser &= rights;
            leastNamed &= rights;
            named = true;
            break;
        case GroupObject:
            owningGroup = rights;
            break;
        case NamedGroup:
            leastNamed &= rights;
            named = true;
            break;
        case Mask:
            mask = rights;
            break;
        case Other:
            others = rights;
            complete = true;
            break;
        default:
            return std::nullopt;
        }
    }
    if (!complete) {
        return std::nullopt;
    }
    // The mask bounds every entry but the owner's and the others'. A named user may be in the
    // owning group or not; a member of a named group who is not in the owning group counts among
    // the others once the ACL is gone.
    const mode_t group = owningGroup & mask & leastNamedUser;
    const mode_t other = others & (named ? leastNamed & mask : 07);
    return (mode & 07000) | (owner << 6) | (group << 3) | other;
}

} // namespace ndis
