#pragma once

#include "config/model.h"

#include <QAbstractListModel>

#include <cstdint>
#include <vector>

namespace ndis {

// The rows of the main window's partner list. Each row stands for one partner record and shows
// its name, converted when it is drawn; rows are sorted by name without regard to case, and
// partners whose names sort equal keep their order in the configuration. Adding, removing or
// renaming one partner moves one row, so the list costs nothing in proportion to its length
// afterwards. A row takes 8 bytes, the record's place in its list and its name shared, so that
// the list of a file of nothing but partners costs a fraction of what its records cost.
class PartnerListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // All partners of `config`, in place of the rows there were.
    void Fill(Configuration& config);
    void Clear();

    // The record of `row`; null outside the rows.
    HostRecord* Host(int row) const;
    // The row of `host`; -1 when no row stands for it.
    int RowOf(const HostRecord* host) const;

    // A partner just appended to the configuration; returns its row.
    int Insert(HostRecord& host);
    // Takes the row out; its record is the caller's to delete.
    void Remove(int row);
    // The row's partner may have been renamed: shows its name now, in its place. Returns its row.
    int Renew(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row
    {
        std::uint32_t place = 0; // in the list of hosts (RecordList::Position): later ones higher
        RecordText name;         // as shown: the record's name when the row was made or renewed
    };
    static_assert(sizeof(Row) == 8);

    static bool Before(const Row& a, const Row& b);
    int SortedPosition(const Row& row) const;
    std::uint32_t PlaceOf(const HostRecord& host) const;

    std::vector<Row> rows;
    RecordList<HostRecord>* hosts = nullptr; // of the configuration filled from
};

} // namespace ndis
