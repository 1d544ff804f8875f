#pragma once

#include "fields/numeric_edit.h"

namespace ndis {

// One octet of an IPv4 address: a typed "." moves on to the next control in tab order, as Tab
// would, and is never inserted.
class IpOctetEdit : public NumericEdit
{
    Q_OBJECT

public:
    explicit IpOctetEdit(Beep& beep);

protected:
    bool FilterKeyPress(QKeyEvent* event) override;
};

} // namespace ndis
