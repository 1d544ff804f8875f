/*
 * Checks that the partner list model keeps its rows sorted, both when filled from a configuration
 * and when told of single changes. One test runs a chain of additions, renames and a removal on
 * one configuration and model, comparing the rows after each step with those of a freshly filled
 * model and counting the signals sent. The other pins down the sort order itself and the answers
 * for a row or host that is not there.
 */
#include "app/partner_list_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ndis {
namespace {

HostRecord& Append(Configuration& config, const char* name)
{
    HostRecord& host = config.hosts.emplace_back();
    InitHostRecord(host);
    host.name = name;
    return host;
}

// What each row shows and stands for.
std::vector<std::pair<QString, const HostRecord*>> RowsOf(const PartnerListModel& model)
{
    // Pairing the text with the record's address tells partners of equal name apart, so a wrong
    // order among them is noticed too.
    std::vector<std::pair<QString, const HostRecord*>> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        rows.emplace_back(model.index(row).data().toString(), model.Host(row));
    }
    return rows;
}

HostRecord* Named(Configuration& config, std::string_view name)
{
    // The first exact match in file order, case included, so "a" passes over "A".
    for (HostRecord& host : config.hosts) {
        if (host.name == name) {
            return &host;
        }
    }
    return nullptr;
}

enum class Signal { None, Inserted, Removed, Moved, Changed };

// Each change is made to the configuration and then told to the model, as the main window does;
// the rows must then be those a fresh fill gives, reached by one row change.
TEST(PartnerListModel, EachChangeMovesOneRowToWhereAFillPutsIt)
{
    struct Step
    {
        const char* name;
        std::function<void(Configuration&, PartnerListModel&)> change;
        Signal signal; // the one change the model reports
    };
    // Each step starts from the names the one before it left, so their order matters. The first
    // fill gives "", A, a, b, B, c and the accented name.
    const std::vector<Step> steps{
        {"added between equals and others",
         [](Configuration& config, PartnerListModel& model) { model.Insert(Append(config, "a")); },
         Signal::Inserted},
        {"renamed to a name sorting equal to earlier ones",
         [](Configuration& config, PartnerListModel& model) {
             // Equal names keep their file order: this record, fourth in the file, goes between
             // the first A and both a's, from row 6 to row 2.
             HostRecord* host = Named(config, "c");
             host->name = "A";
             model.Renew(model.RowOf(host));
         },
         Signal::Moved},
        {"renamed downwards",
         [](Configuration& config, PartnerListModel& model) {
             HostRecord* host = Named(config, "B");
             // The literal is split because b and e are hex digits and would be read as part of
             // the escape.
             host->name = "\xfc"
                          "ber";
             model.Renew(model.RowOf(host));
         },
         Signal::Moved},
        {"renamed to the top, before a later partner of that name",
         [](Configuration& config, PartnerListModel& model) {
             HostRecord* host = Named(config, "\xfc"
                                              "ber");
             // The third record in the file comes ahead of the fifth, whose name is empty as well,
             // so it moves from row 7 to row 0.
             host->name = "";
             model.Renew(model.RowOf(host));
         },
         Signal::Moved},
        {"renamed in place",
         [](Configuration& config, PartnerListModel& model) {
             HostRecord* host = Named(config, "\xe9t\xe9");
             // The accented capitals sort differently from the small letters but still after every
             // ASCII name, so the record stays in row 7, the last.
             host->name = "\xc9T\xc9";
             model.Renew(model.RowOf(host));
         },
         Signal::Changed},
        {"name unchanged",
         [](Configuration& config, PartnerListModel& model) {
             model.Renew(model.RowOf(Named(config, "b")));
         },
         Signal::None},
        {"removed",
         [](Configuration& config, PartnerListModel& model) {
             HostRecord* host = Named(config, "a");
             // The row is taken out first, while the record still exists; DeleteHost follows.
             model.Remove(model.RowOf(host));
             DeleteHost(config, host);
         },
         Signal::Removed},
    };

    Configuration config;
    for (const char* name : {"b", "A", "B", "c", "", "a", "\xe9t\xe9"}) {
        Append(config, name);
    }
    PartnerListModel model;
    model.Fill(config);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        step.change(config, model);

        PartnerListModel filled;
        filled.Fill(config);
        EXPECT_EQ(RowsOf(model), RowsOf(filled));
        // A complete refill would give the right rows as well, so the absence of a reset is
        // checked separately.
        EXPECT_EQ(reset.count(), 0);
        EXPECT_EQ(inserted.count(), step.signal == Signal::Inserted ? 1 : 0);
        EXPECT_EQ(removed.count(), step.signal == Signal::Removed ? 1 : 0);
        EXPECT_EQ(moved.count(), step.signal == Signal::Moved ? 1 : 0);
        // A moved row is repainted with its new name as well.
        EXPECT_EQ(changed.count(), step.signal == Signal::Changed || step.signal == Signal::Moved);
    }
}

TEST(PartnerListModel, FillSortsIgnoringCaseAndKeepsTheFileOrderOfEqualNames)
{
    Configuration config;
    // As bytes, 0x80, 0x9f and 0xff rise in that order, but their code points fall, so comparing
    // raw bytes would list these three names the other way round.
    for (const char* name : {"\x80uro", "delta", "Alpha", "charlie", "\x9f", "BRAVO", "alpha",
                             "ALPHA", "_x", "\xff", "[y"}) {
        Append(config, name);
    }
    PartnerListModel model;
    model.Fill(config);
    QStringList shown;
    for (const auto& row : RowsOf(model)) {
        shown << row.first;
    }
    // Only A-Z fold, so '[' and '_' (between the capitals and the small letters) sort before
    // every letter; beyond ASCII the characters' code points decide (y with diaeresis U+00FF,
    // its capital U+0178, the euro sign U+20AC).
    EXPECT_EQ(shown, (QStringList{"[y", "_x", "Alpha", "alpha", "ALPHA", "BRAVO", "charlie",
                                  "delta", u"\u00ff"_qs, u"\u0178"_qs, u"\u20acuro"_qs}));
    EXPECT_EQ(model.Host(2), &*std::next(config.hosts.begin(), 2));
    // Eleven names fill rows 0 to 10, so this is the first row past the end.
    EXPECT_EQ(model.Host(11), nullptr);
    EXPECT_EQ(model.RowOf(nullptr), -1);

    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
} // namespace ndis
