#pragma once

#include "platform/beep.h"

#include <vector>

namespace ndis {

// Records every beep with the field it was sounded for, in order.
class FakeBeep : public Beep
{
public:
    void Sound(QWidget* field) override;

    int Count() const { return static_cast<int>(fields.size()); }

    std::vector<QWidget*> fields;
};

} // namespace ndis
