#pragma once

#include "gui/dialog_result.h"

class QWidget;

namespace ndis {

struct HostRecord;

// The partner dialog as the main window opens it. Run for a partner, or for a new one when
// `partner` is null; ends with Ok (the changes are committed, `changed` is set and CurrentHost
// names the committed partner) or Cancel.
class PartnerEditor
{
public:
    virtual ~PartnerEditor() = default;
    virtual DialogResult Run(HostRecord* partner, QWidget* parent) = 0;
};

// The local system settings dialog. `focusRequest` names the control to focus first (0 for the
// usual one); the main window does not look at the result.
class SettingsEditor
{
public:
    virtual ~SettingsEditor() = default;
    virtual DialogResult Run(int focusRequest, QWidget* parent) = 0;
};

} // namespace ndis
