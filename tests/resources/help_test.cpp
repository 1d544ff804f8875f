#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace ndis {
namespace {

// The help viewer shows a topic by its anchor, so every context number needs one, in the help
// of every language.
TEST(HelpFile, HasAnAnchorForEveryTopicAndTheContents)
{
    for (const char* directory :
         {NDISCFG_SOURCE_DIR "/src/resources/help", NDISCFG_BINARY_DIR "/bin"}) {
        for (const char* name : {"kestrix.hlp", "kestrix_de.hlp"}) {
            SCOPED_TRACE(std::string(directory) + "/" + name);
            std::ifstream in(std::string(directory) + "/" + name);
            ASSERT_TRUE(in.is_open());
            const std::string html{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
            EXPECT_NE(html.find("<a name=\"index\">"), std::string::npos);
            for (int topic = 100; topic <= 108; ++topic) {
                EXPECT_NE(html.find("<a name=\"" + std::to_string(topic) + "\">"),
                          std::string::npos)
                    << topic;
                EXPECT_NE(html.find("href=\"#" + std::to_string(topic) + "\""), std::string::npos)
                    << "contents entry " << topic;
            }
        }
    }
}

} // namespace
} // namespace ndis
