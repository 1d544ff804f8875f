/*
 * Ties four numeric fields to the controls of an address and reads them back, keeping an empty box
 * distinct from a typed 0.
 */
#include "dialogs/octet_fields.h"

#include <QLineEdit>

namespace ndis {

namespace {

constexpr int OctetLength = 3;

} // namespace

void BindOctetFields(OctetFields& fields, QWidget* dialog, const std::array<int, 4>& controlIds)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i].BindToControl(dialog, controlIds[i], i == 0 ? 1 : 0, 255);
        fields[i].Control()->setMaxLength(OctetLength);
    }
}

OctetEntries OctetEntriesOf(const OctetFields& fields)
{
    OctetEntries entries;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The text decides, since a bare number could not tell empty from 0.
        if (!fields[i].Control()->text().isEmpty()) {
            entries[i] = fields[i].GetValue();
        }
    }
    return entries;
}

} // namespace ndis
