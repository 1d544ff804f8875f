#pragma once

#include "app/editors.h"
#include "gui/session.h"
#include "platform/platform.h"

namespace ndis {

// The main window's way into the local system settings dialog.
class LocalSettingsEditor : public SettingsEditor
{
public:
    LocalSettingsEditor(Session& appSession, Platform seams);

    DialogResult Run(int focusRequest, QWidget* parent) override;

private:
    Session& session;
    Platform platform;
};

} // namespace ndis
