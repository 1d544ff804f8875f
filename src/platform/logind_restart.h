#pragma once

#include "platform/restart.h"

#include <QString>

#include <optional>

namespace ndis {

// The restart through systemd-logind on the system bus: Manager.Reboot with interactive
// authorisation, so the desktop's polkit agent may ask the user. Every failure (no bus, no
// logind, not authorised, no answer) is a refusal.
class LogindRestart : public Restart
{
public:
    bool RequestRestart() override;
};

// The guard that keeps tests away from the machine's real reboot. Only the editor itself
// (program file "ndiscfg") outside test mode (NDISCFG_TEST unset) may use the real system bus:
// `systemBusAddress` (DBUS_SYSTEM_BUS_ADDRESS) when set, else the well-known socket. Any other
// program, and any program in test mode, may only reach a private bus named by a
// "unix:path=" address whose socket is not the system bus's. The address to call, or none
// when the request must be refused without touching any bus.
std::optional<QString> RestartBusAddress(const QString& programName, bool testMode,
                                         const QString& systemBusAddress);

} // namespace ndis
