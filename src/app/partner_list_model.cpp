/*
 * Keeps the partners of one configuration as sorted rows: Fill builds them all, while Insert,
 * Remove and Renew change one row and announce it to the attached views. Before is the one order
 * behind both sorting and binary searching, so the rows must be in that order whenever a row is
 * placed. Records are reached by their place in the list Fill was given, which must stay alive
 * while the rows are used.
 */
#include "app/partner_list_model.h"

#include "config/cp1252.h"
#include "gui/template_controls.h"
#include "platform/qt_text.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace ndis {

namespace {

// Names in the order CompareIgnoringCase gives their converted texts, read straight from the
// records: each Windows-1252 byte is one UTF-16 code unit, folded as it folds them. Names hold
// no NUL, and the NUL after the shorter one sorts before any character, as a shorter text does.
int CompareNames(const char* a, const char* b)
{
    // Built at the first call and kept, so comparing during a sort costs table lookups, not
    // conversions.
    static const std::array<char16_t, 256> folded = [] {
        std::array<char16_t, 256> codes{};
        for (std::size_t byte = 0; byte < codes.size(); ++byte) {
            codes[byte] =
                FoldedForComparison(QChar(Cp1252CodeUnit(static_cast<unsigned char>(byte))));
        }
        return codes;
    }();
    for (;; ++a, ++b) {
        while (*a == *b && *a != '\0') { // equal bytes fold alike
            ++a;
            ++b;
        }
        // Without the cast a byte from 128 up would be a negative index where char is signed.
        const char16_t left = folded[static_cast<unsigned char>(*a)];
        const char16_t right = folded[static_cast<unsigned char>(*b)];
        if (left != right) {
            return left < right ? -1 : 1;
        }
        if (left == 0) {
            return 0;
        }
    }
}

} // namespace

bool PartnerListModel::Before(const Row& a, const Row& b)
{
    const int order = CompareNames(a.name.c_str(), b.name.c_str());
    // The place breaks ties, so std::sort, which is not stable, still leaves partners with equal
    // names in configuration order.
    return order < 0 || (order == 0 && a.place < b.place);
}

std::uint32_t PartnerListModel::PlaceOf(const HostRecord& host) const
{
    return static_cast<std::uint32_t>(hosts->Position(&host));
}

int PartnerListModel::SortedPosition(const Row& row) const
{
    return static_cast<int>(std::lower_bound(rows.begin(), rows.end(), row, Before) - rows.begin());
}

void PartnerListModel::Fill(Configuration& config)
{
    beginResetModel();
    rows.clear();
    rows.reserve(config.hosts.size());
    hosts = &config.hosts;
    hosts->ForEachPlaced([this](const HostRecord& host, std::size_t place) {
        rows.push_back({static_cast<std::uint32_t>(place), host.name});
    });
    std::sort(rows.begin(), rows.end(), Before);
    endResetModel();
}

void PartnerListModel::Clear()
{
    beginResetModel();
    rows.clear();
    endResetModel();
}

HostRecord* PartnerListModel::Host(int row) const
{
    // The range test comes first, so hosts is not touched while it is null before the first Fill.
    return row >= 0 && row < rowCount()
               ? hosts->AtPosition(rows[static_cast<std::size_t>(row)].place)
               : nullptr;
}

int PartnerListModel::RowOf(const HostRecord* host) const
{
    if (!host || !hosts) {
        return -1;
    }
    const std::size_t place = hosts->Position(host);
    // Searched by place, not by name, so a record renamed but not yet renewed is still found.
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [place](const Row& row) { return row.place == place; });
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

int PartnerListModel::Insert(HostRecord& host)
{
    Row row{PlaceOf(host), host.name};
    const int position = SortedPosition(row);
    beginInsertRows(QModelIndex(), position, position);
    rows.insert(rows.begin() + position, std::move(row));
    endInsertRows();
    return position;
}

void PartnerListModel::Remove(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    rows.erase(rows.begin() + row);
    endRemoveRows();
}

int PartnerListModel::Renew(int row)
{
    // The row must exist: neither its number nor the record found for it is checked.
    Row& renewed = rows[static_cast<std::size_t>(row)];
    const HostRecord& host = *Host(row);
    if (renewed.name == host.name) {
        return row;
    }
    renewed.name = host.name;
    const auto at = rows.begin() + row;
    int position = row;
    // The other rows are still in order, so comparing with the two neighbours tells the direction.
    // With rows A, C, E, renaming E to B searches A and C and gives 1.
    if (at != rows.begin() && Before(renewed, *(at - 1))) {
        position =
            static_cast<int>(std::lower_bound(rows.begin(), at, renewed, Before) - rows.begin());
    } else if (at + 1 != rows.end() && Before(*(at + 1), renewed)) {
        // The search counts the row's old slot, hence the less 1: renaming A to D among A, C, E
        // finds E at 2 and gives 1.
        position =
            static_cast<int>(std::lower_bound(at + 1, rows.end(), renewed, Before) - rows.begin()) -
            1;
    }
    if (position != row) {
        // The destination counts the rows as they were, the moving one included.
        beginMoveRows(QModelIndex(), row, row, QModelIndex(),
                      position > row ? position + 1 : position);
        if (position < row) {
            std::rotate(rows.begin() + position, at, at + 1);
        } else {
            std::rotate(at, at + 1, rows.begin() + position + 1);
        }
        endMoveRows();
    }
    // Sent even when the row stays put, as its text has changed.
    emit dataChanged(index(position), index(position), {Qt::DisplayRole});
    return position;
}

int PartnerListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant PartnerListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    return FromCp1252(rows[static_cast<std::size_t>(index.row())].name);
}

Qt::ItemFlags PartnerListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

} // namespace ndis
