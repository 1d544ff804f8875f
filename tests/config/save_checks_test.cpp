#include "config/save_checks.h"

#include "config/field_table.h"
#include "config/local_settings_rules.h"
#include "config/reader.h"
#include "resources/strings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ndis {
namespace {

// A failure as the test names it: the check, and the names of the partner and profile concerned
// ("-" for none).
struct NamedFailure
{
    SaveCheck check;
    std::string partner = "-";
    std::string profile = "-";

    friend bool operator==(const NamedFailure&, const NamedFailure&) = default;
    friend void PrintTo(const NamedFailure& failure, std::ostream* stream)
    {
        *stream << static_cast<int>(failure.check) << " " << failure.partner << " "
                << failure.profile;
    }
};

struct SaveChecksCase
{
    const char* label;
    std::string file;
    std::vector<NamedFailure> expected;
};

void PrintTo(const SaveChecksCase& testCase, std::ostream* stream)
{
    *stream << testCase.label;
}

class SaveChecksTable : public testing::TestWithParam<SaveChecksCase>
{
};

TEST_P(SaveChecksTable, NamesEveryFailureInOrder)
{
    Configuration config;
    WarningLog log;
    ReadConfigurationFile(GetParam().file, config, log);
    std::vector<NamedFailure> named;
    for (const SaveCheckFailure& failure : FailedSaveChecks(config)) {
        named.push_back({failure.check, failure.partner ? failure.partner->name : "-",
                         failure.profile ? failure.profile->name : "-"});
    }
    EXPECT_EQ(named, GetParam().expected);
}

const std::string Local = "[System]\r\nNumChannel = 2\r\nX.121address = 2624501\r\n"
                          "PPPid = hamburg\r\n";
const std::string NoLocal = "[System]\r\nNumChannel = 2\r\n";
const std::string X25Partner = "[Host X]\r\nIP = 10.0.0.1\r\nProtocol = X.25\r\n";
const std::string PapPartner =
    "[Host P]\r\nIP = 10.0.0.2\r\nProtocol = PPP\r\nPPPid = branch\r\nPAP = Yes\r\n";
const std::string WideProfile = "[Profile Wide]\r\nMaxConn = 8\r\n";

INSTANTIATE_TEST_SUITE_P(
    SaveChecks, SaveChecksTable,
    testing::Values(
        SaveChecksCase{"LocalValuesSet", Local + X25Partner + PapPartner, {}},
        SaveChecksCase{
            "X121AddressMissing", NoLocal + X25Partner, {{SaveCheck::LocalX121AddressMissing}}},
        SaveChecksCase{"PppIdMissing", NoLocal + PapPartner, {{SaveCheck::LocalPppIdMissing}}},
        SaveChecksCase{"ChannelLimitNamesProfileAndFirstUser",
                       Local + WideProfile +
                           "[Host A]\r\nIP = 10.0.0.1\r\n"
                           "[Host B]\r\nIP = 10.0.0.2\r\nProfile = wide\r\n"
                           "[Host C]\r\nIP = 10.0.0.3\r\nProfile = Wide\r\n",
                       {{SaveCheck::ChannelLimitExceeded, "B", "Wide"}}},
        SaveChecksCase{"AllInTheEditorsOrder",
                       NoLocal + WideProfile + PapPartner + X25Partner +
                           "[Host W]\r\nIP = 10.0.0.4\r\nProfile = Wide\r\n",
                       {{SaveCheck::LocalX121AddressMissing},
                        {SaveCheck::LocalPppIdMissing},
                        {SaveCheck::ChannelLimitExceeded, "W", "Wide"}}},
        // Each later namesake fails, with no regard to the case of the letters or to blanks at
        // the end; an empty name is a name like any other.
        SaveChecksCase{"NamesUsedTwice",
                       Local +
                           "[Host koeln]\r\nIP = 10.0.0.1\r\n[Host K\xf6ln]\r\nIP = 10.0.0.2\r\n"
                           "[Host KOELN]\r\nIP = 10.0.0.3\r\n[Host Koeln ]\r\nIP = 10.0.0.4\r\n"
                           "[Host K\xd6LN]\r\nIP = 10.0.0.5\r\n"
                           "[Host]\r\nIP = 10.0.0.6\r\n[Host ]\r\nIP = 10.0.0.7\r\n",
                       {{SaveCheck::PartnerNameTwice, "KOELN"},
                        {SaveCheck::PartnerNameTwice, "Koeln "},
                        {SaveCheck::PartnerNameTwice, ""}}},
        SaveChecksCase{"NamesThatOnlyStartAlike",
                       Local + "[Host Nord]\r\nIP = 10.0.0.1\r\n[Host Nord-1]\r\nIP = 10.0.0.2\r\n",
                       {}},
        // Names are cut to 31 characters when read, so these two would meet in one section.
        SaveChecksCase{"NamesCutToOne",
                       Local + "[Host Niederlassung Hamburg Nord Ost-1]\r\nIP = 10.0.0.1\r\n"
                               "[Host Niederlassung Hamburg Nord Ost-2]\r\nIP = 10.0.0.2\r\n",
                       {{SaveCheck::PartnerNameTwice, "Niederlassung Hamburg Nord Ost-"}}},
        SaveChecksCase{
            "PartnersWithoutAddress",
            Local + "[Host A]\r\nTelno = 1\r\n[Host B]\r\nIP = 10.0.0.2\r\n"
                    "[Host C]\r\nIP = 0.0.0.0\r\n",
            {{SaveCheck::PartnerWithoutAddress, "A"}, {SaveCheck::PartnerWithoutAddress, "C"}}},
        // The same rule for profiles, whose checks come last.
        SaveChecksCase{"ProfileNamesUsedTwice",
                       Local + "[Profile Nacht]\r\n[Profile NACHT ]\r\n[Profile Nachts]\r\n"
                               "[Profile Wochenende Hamburg Nord-Ost Zone-1]\r\n"
                               "[Profile Wochenende Hamburg Nord-Ost Zone-2]\r\nMaxConn = 1\r\n"
                               "[Host A]\r\nIP = 10.0.0.1\r\n[Host a]\r\nIP = 10.0.0.2\r\n",
                       {{SaveCheck::PartnerNameTwice, "a"},
                        {SaveCheck::ProfileNameTwice, "-", "NACHT "},
                        {SaveCheck::ProfileNameTwice, "-", "Wochenende Hamburg Nord-Ost Zon"}}},
        SaveChecksCase{"PartnerChecksAfterTheOthers",
                       NoLocal + X25Partner + "[Host x]\r\nTelno = 1\r\n",
                       {{SaveCheck::LocalX121AddressMissing}, {SaveCheck::PartnerNameTwice, "x"}}}),
    [](const auto& row) { return std::string(row.param.label); });

bool NamesAFieldOf(const SaveCheckRow& row)
{
    switch (row.about) {
    case SaveCheckSubject::Local:
        return FieldNamed(LocalFields(), row.field) && LocalSettingsFieldNamed(row.field);
    case SaveCheckSubject::Partner:
        return FieldNamed(PartnerFields(), row.field);
    case SaveCheckSubject::Profile:
        return FieldNamed(ProfileFields(), row.field);
    }
    return false;
}

// Every check that can fail has its row, of a kind of its own, with a message, and the field it
// names is one the table of its record names, so that a window can focus it and a script set it.
TEST(SaveCheckRows, CoverEveryCheckAndNameTheFieldsOfTheirRecords)
{
    Configuration config;
    WarningLog log;
    ReadConfigurationFile(NoLocal + WideProfile + "[Profile WIDE]\r\n" + X25Partner + PapPartner +
                              "[Host x]\r\n[Host W]\r\nTelno = 1\r\nProfile = Wide\r\n",
                          config, log);
    std::set<SaveCheck> failed;
    for (const SaveCheckFailure& failure : FailedSaveChecks(config)) {
        failed.insert(failure.check);
    }
    std::set<SaveCheck> checks;
    std::set<std::string_view> kinds;
    for (const SaveCheckRow& row : SaveCheckRows()) {
        SCOPED_TRACE(row.kind);
        checks.insert(row.check);
        kinds.insert(row.kind);
        EXPECT_EQ(&RowOf(row.check), &row);
        EXPECT_STRNE(SourceText(row.text), "");
        EXPECT_TRUE(NamesAFieldOf(row)) << row.field;
    }
    EXPECT_EQ(checks, failed);
    EXPECT_EQ(kinds.size(), checks.size());
}

} // namespace
} // namespace ndis
