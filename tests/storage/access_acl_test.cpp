/*
 * Checks ModeWithoutAcl, which works out the plain mode for a file that is to do without its
 * access ACL. One table pairs a mode and an ACL with the mode expected; the other test feeds bytes
 * that must give no mode at all. The ACLs are raw bytes built by the fixture's AccessAcl.
 */
#include "storage/access_acl.h"

#include "storage/storage_fixture.h"

#include <gtest/gtest.h>

namespace ndis {
namespace {

using namespace test_files;

TEST(ModeWithoutAcl, GrantsNobodyMoreThanTheAclDid)
{
    struct Case
    {
        const char* name;
        mode_t mode; // as the file shows it with the ACL: the mask in the group bits
        std::string acl;
        mode_t expected;
    };
    // A denied named user may belong to the owning group or to the others, so both lose their
    // rights (0644 to 0600). Members of a denied named group may be among the others, so those
    // lose theirs (0644 to 0640).
    const Case cases[] = {
        {"the owning group gets its own entry, not the wider mask", 0660, WriterUser1234(), 0640},
        {"a named user denied what others may", 0644,
         AccessAcl({{AclOwner, 6}, {AclUser, 0, 1234}, {AclGroup, 4}, {AclMask, 4}, {AclOther, 4}}),
         0600},
        {"a named group denied what others may", 0644,
         AccessAcl(
             {{AclOwner, 6}, {AclGroup, 4}, {AclNamedGroup, 0, 77}, {AclMask, 4}, {AclOther, 4}}),
         0640},
        {"the mask narrows the owning group", 0644,
         AccessAcl({{AclOwner, 6}, {AclGroup, 6}, {AclMask, 4}, {AclOther, 4}}), 0644},
        {"the mask does not bound the others", 0646,
         AccessAcl({{AclOwner, 6}, {AclGroup, 4}, {AclMask, 4}, {AclOther, 6}}), 0646},
        {"the set-id bits stay", 06660, WriterUser1234(), 06640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModeWithoutAcl(c.mode, c.acl), std::optional<mode_t>(c.expected));
    }
}

TEST(ModeWithoutAcl, RefusesWhatIsNoAccessAcl)
{
    std::string otherVersion = WriterUser1234();
    otherVersion[0] = 3;
    // The 4-byte version, two whole 8-byte entries and 3 bytes of the third: 23 bytes, ending
    // inside an entry.
    const std::string cut = WriterUser1234().substr(0, 4 + 8 * 2 + 3);
    const std::string withoutOthers = AccessAcl({{AclOwner, 6}, {AclGroup, 4}});
    const std::string unknownTag =
        AccessAcl({{AclOwner, 6}, {0x40, 4}, {AclGroup, 4}, {AclOther, 0}});
    for (const std::string& acl : {std::string(), otherVersion, cut, withoutOthers, unknownTag}) {
        EXPECT_EQ(ModeWithoutAcl(0640, acl), std::nullopt);
    }
}

} // namespace
} // namespace ndis
