// The options made from the field tables, here and in the Ansible modules, which keep their own
// copy in Python: each module takes exactly the settings of its record's table, as the table's
// kinds, and hands each to the option of its name.
#include "cli/edit/edit_option_table.h"
#include "cli/edit/record_edits.h"
#include "config/field_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace ndis {
namespace {

std::string ModuleText(const std::string& module)
{
    std::ifstream file(NDISCFG_SOURCE_DIR "/contrib/ansible/ansible_collections/ndiscfg/ndis/"
                                          "plugins/modules/" +
                       module + ".py");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The lines of `text` from the one that starts with `start` to the first closing one.
std::string Block(const std::string& text, const std::string& start, const std::string& end)
{
    const std::size_t from = text.find(start);
    EXPECT_NE(from, std::string::npos) << start;
    return text.substr(from, text.find(end, from) - from);
}

// What a module takes beside the record's settings: which record (name), whether it is to be
// there, and how it acts.
const std::set<std::string> ModuleOwnOptions = {"cli",   "path",   "name",
                                                "state", "create", "update_password"};

// The module's settings: its argument_spec but for its own options.
std::map<std::string, std::string> ArgumentTypes(const std::string& text)
{
    const std::string arguments = Block(text, "argument_spec=dict(", "\n        ),");
    std::map<std::string, std::string> types;
    const std::regex option(R"(\n            (\w+)=dict\(type='(\w+)')");
    for (std::sregex_iterator it(arguments.begin(), arguments.end(), option), end; it != end;
         ++it) {
        types[(*it)[1]] = (*it)[2];
    }
    std::erase_if(types, [](const auto& taken) { return ModuleOwnOptions.contains(taken.first); });
    return types;
}

// SETTINGS: each setting's option.
std::map<std::string, std::string> SettingOptions(const std::string& text)
{
    const std::string settings = Block(text, "SETTINGS = dict(", "\n)");
    std::map<std::string, std::string> options;
    const std::regex setting(R"(\n    (\w+)=\('(--[\w-]+)')");
    for (std::sregex_iterator it(settings.begin(), settings.end(), setting), end; it != end; ++it) {
        options[(*it)[1]] = (*it)[2];
    }
    return options;
}

// The Ansible types a field's kind may take: a text may also come as a number ("channels": 2).
std::set<std::string> AnsibleTypes(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
        return {"str", "raw"};
    case FieldKind::TextOrNull:
        return {"str"};
    case FieldKind::Number:
        return {"int"};
    case FieldKind::NumberOrNull:
        return {"raw"};
    case FieldKind::Boolean:
        return {"bool"};
    case FieldKind::NumberList:
    case FieldKind::Records:
        return {"list"};
    }
    return {};
}

template <typename Record>
void ExpectModuleTakesTheTable(const std::string& module, FieldTable<Record> table)
{
    const std::string text = ModuleText(module);
    const std::map<std::string, std::string> types = ArgumentTypes(text);
    const std::map<std::string, std::string> options = SettingOptions(text);
    std::set<std::string> settings;
    for (const FieldRow<Record>& row : table) {
        const std::string name(row.name);
        if (row.use == FieldUse::File || name == "name") {
            continue;
        }
        settings.insert(name);
        ASSERT_TRUE(types.contains(name)) << module << " takes no " << name;
        EXPECT_TRUE(AnsibleTypes(row.kind).contains(types.at(name))) << module << "." << name;
        if (row.use == FieldUse::Option) {
            std::string option = "--" + name;
            std::replace(option.begin(), option.end(), '_', '-');
            EXPECT_EQ(options.contains(name) ? options.at(name) : "", option)
                << module << "." << name;
        }
    }
    std::set<std::string> taken;
    for (const auto& [name, type] : types) {
        taken.insert(name);
    }
    EXPECT_EQ(taken, settings) << module;
}

TEST(FieldOptions, TheAnsibleModulesTakeTheFieldsOfTheirRecords)
{
    ExpectModuleTakesTheTable("partner", PartnerFields());
    ExpectModuleTakesTheTable("profile", ProfileFields());
    ExpectModuleTakesTheTable("local_settings", LocalFields());
}

// Each option of --help is a field of its record's table, or the command line's own.
TEST(FieldOptions, EveryOptionRowOfATableIsAnOptionWithItsHelp)
{
    const auto expect = [](auto table, std::span<const OptionDescription> options) {
        for (const auto& row : table) {
            std::string option(row.name);
            std::replace(option.begin(), option.end(), '_', '-');
            const auto found =
                std::find_if(options.begin(), options.end(),
                             [&](const OptionDescription& given) { return given.name == option; });
            EXPECT_EQ(found != options.end(), row.use == FieldUse::Option) << row.name;
            EXPECT_EQ(row.takes.empty(), row.use != FieldUse::Option) << row.name;
        }
    };
    expect(PartnerFields(), PartnerOptions());
    expect(ProfileFields(), ProfileOptions());
    expect(LocalFields(), LocalOptions());
}

// Each option the command line lets through to an edit has its setter there, and each setter
// reads an option: a field added to a table without one is no "unknown option" at run time.
TEST(FieldOptions, EachOptionOfARecordHasOneSetter)
{
    // partner set reads --create itself; the edit never sees it.
    const std::set<std::string> readBeforeTheEdit = {"create"};
    const auto expect = [&](std::span<const OptionDescription> options,
                            const std::vector<std::string_view>& setters, const char* kind) {
        std::multiset<std::string> taken;
        for (const OptionDescription& option : options) {
            std::string name = option.name;
            std::replace(name.begin(), name.end(), '-', '_');
            if (!readBeforeTheEdit.contains(name)) {
                taken.insert(name);
            }
        }
        EXPECT_EQ(std::multiset<std::string>(setters.begin(), setters.end()), taken) << kind;
    };
    expect(PartnerOptions(), PartnerSetterNames(), "partner");
    expect(ProfileOptions(), ProfileSetterNames(), "profile");
    expect(LocalOptions(), LocalSetterNames(), "local");
}

} // namespace
} // namespace ndis
