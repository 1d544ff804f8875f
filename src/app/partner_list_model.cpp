#include "app/partner_list_model.h"

#include "gui/template_controls.h"
#include "platform/qt_text.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace ndis {

bool PartnerListModel::Before(const Row& a, const Row& b)
{
    const int order = CompareIgnoringCase(a.name, b.name);
    return order < 0 || (order == 0 && a.order < b.order);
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
    nextOrder = 0;
    // Sorting many thousands of names is where a fill spends its time. Each name is folded once
    // (FoldedForComparison) into one buffer for all, two bytes a character, high byte first, so
    // that comparing the bytes of two keys orders them as Before orders their names.
    std::string folded;
    struct Key
    {
        std::size_t start;
        std::size_t length;
        std::size_t row;
    };
    std::vector<Key> keys;
    keys.reserve(config.hosts.size());
    for (HostRecord& host : config.hosts) {
        rows.push_back({FromCp1252(host.name), &host, nextOrder++});
        keys.push_back({folded.size(), 2 * static_cast<std::size_t>(rows.back().name.size()),
                        rows.size() - 1});
        for (const QChar c : rows.back().name) {
            const char16_t code = FoldedForComparison(c);
            folded.push_back(static_cast<char>(code >> 8));
            folded.push_back(static_cast<char>(code & 0xFF));
        }
    }
    const std::string_view bytes(folded);
    std::sort(keys.begin(), keys.end(), [bytes](const Key& a, const Key& b) {
        const int order = bytes.substr(a.start, a.length).compare(bytes.substr(b.start, b.length));
        return order < 0 || (order == 0 && a.row < b.row);
    });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const Key& key : keys) {
        sorted.push_back(std::move(rows[key.row]));
    }
    rows = std::move(sorted);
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
    return row >= 0 && row < rowCount() ? rows[static_cast<std::size_t>(row)].host : nullptr;
}

int PartnerListModel::RowOf(const HostRecord* host) const
{
    const auto found =
        std::find_if(rows.begin(), rows.end(), [host](const Row& row) { return row.host == host; });
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

int PartnerListModel::Insert(HostRecord& host)
{
    Row row{FromCp1252(host.name), &host, nextOrder++};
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
    Row& renewed = rows[static_cast<std::size_t>(row)];
    QString name = FromCp1252(renewed.host->name);
    if (name == renewed.name) {
        return row;
    }
    renewed.name = std::move(name);
    const auto at = rows.begin() + row;
    int position = row;
    if (at != rows.begin() && Before(renewed, *(at - 1))) {
        position =
            static_cast<int>(std::lower_bound(rows.begin(), at, renewed, Before) - rows.begin());
    } else if (at + 1 != rows.end() && Before(*(at + 1), renewed)) {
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
    return rows[static_cast<std::size_t>(index.row())].name;
}

Qt::ItemFlags PartnerListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

} // namespace ndis
