#include "helper/configuration_bytes.h"

#include "config/reader.h"
#include "config/warning_log.h"
#include "config/writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ndis {
namespace {

std::vector<std::pair<int, std::string>> Numbers(const Configuration& config)
{
    std::vector<std::pair<int, std::string>> numbers;
    for (const PhoneNumberEntry& entry : config.hosts.front().phoneNumbers) {
        numbers.emplace_back(entry.direction, std::string(entry.number));
    }
    return numbers;
}

// A partner's numbers as the phone number dialog may leave them, the one for both directions
// first: the writer keeps that order, which a read then groups by direction.
TEST(HelperBytes, AreTakenWhateverTheOrderOfAPartnersNumbers)
{
    Configuration config;
    WarningLog log;
    ASSERT_FALSE(ReadConfigurationFile("[System]\r\nNumChannel = 2\r\n[Host A]\r\nIP = 10.0.0.1\r\n"
                                       "Telno = 030111\r\nTelno = >030222\r\n",
                                       config, log));
    StringSink written;
    WriteConfiguration(config, written);
    ASSERT_TRUE(ConfigurationBytesRefusal(written.Text()));

    const std::string bytes = HelperBytes(config);
    EXPECT_EQ(ConfigurationBytesRefusal(bytes), std::nullopt);
    Configuration reread;
    ASSERT_FALSE(ReadConfigurationFile(bytes, reread, log));
    EXPECT_EQ(Numbers(reread),
              (std::vector<std::pair<int, std::string>>{{DirOutgoing, "030222"},
                                                        {DirOutgoing | DirIncoming, "030111"}}));
}

} // namespace
} // namespace ndis
