#pragma once

class QWidget;

namespace ndis {

struct HostRecord;

// The partner dialog as the main window opens it. Run for a partner, or for a new one when
// `partner` is null; ends with 1 (OK: the changes are committed, `changed` is set and
// CurrentHost names the committed partner) or 2 (Cancel).
class PartnerEditor
{
public:
    virtual ~PartnerEditor() = default;
    virtual int Run(HostRecord* partner, QWidget* parent) = 0;
};

// The local system settings dialog. `focusRequest` names the control to focus first (0 for the
// usual one); the result is not used.
class SettingsEditor
{
public:
    virtual ~SettingsEditor() = default;
    virtual int Run(int focusRequest, QWidget* parent) = 0;
};

} // namespace ndis
