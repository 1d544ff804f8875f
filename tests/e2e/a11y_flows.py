#!/usr/bin/env python3
"""The editor as a screen reader meets it, read through AT-SPI: in every window each control that
takes the focus has a name, and each edit field is called by its label. Runs itself under a
session bus of its own (see atspi.py)."""

from atspi import rerun_where_atspi_works

if __name__ == "__main__":
    rerun_where_atspi_works()

from atspi import active_window, atspi, start_with_accessibility, walk  # noqa: E402
from e2e import (ABOUT, FILE_DIALOG, HELP_VIEWER, MAIN, FlowError, dialog, expect, main,  # noqa: E402
                 message, wait_until)

PARTNER = dialog("TemplatePartner")
PROFILE = dialog("TemplateProfile")
PHONE_NUMBER = dialog("TemplatePhoneNumber")
SETTINGS = dialog("TemplateLocalSettings")
RESTART = dialog("TemplateRestart")

PARTNER_FIELDS = ["Partner name:", *["Partner IP addr.:"] * 4,
                  *["Service indicator / add. info"] * 2]
EAZ = "Local phone number (EAZ):"


def read_window(desktop, role):
    """What a screen reader finds in the window of `role`: the controls that take the focus
    without a name, and the names of the edit fields in tab order (those of drop-down boxes
    left out, as they carry their box's name)."""
    pyatspi = atspi()
    desktop.wait_window(role)
    window = wait_until(f"{role} in the accessibility tree", lambda: active_window(desktop))
    unnamed = []
    fields = []
    for accessible, inside_combo in walk(window):
        state = accessible.getState()
        name = accessible.name.strip()
        if state.contains(pyatspi.STATE_FOCUSABLE) and not name:
            unnamed.append(f"{accessible.getRoleName()} in {accessible.parent.getRoleName()} "
                           f"{accessible.parent.name!r}")
        if (accessible.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT,
                                     pyatspi.ROLE_ENTRY)
                and state.contains(pyatspi.STATE_EDITABLE) and not inside_combo):
            fields.append(name)
    return unnamed, fields


def expect_read_aloud(desktop, role, fields):
    unnamed, found = read_window(desktop, role)
    expect(f"controls of {role} without a name", unnamed, [])
    expect(f"edit fields of {role}", found, fields)


def step_protocol(desktop, key, steps):
    """Steps through the protocols at 64 Kbit/s: X.75, HDLC, UIFRAMES, X.25, T.70, Cisco HDLC,
    PPP, ..."""
    desktop.click(PARTNER, "PartnerProtocol")
    desktop.key(*[key] * steps)


def flow_main_window_and_partner_dialog_in_each_protocol(desktop):
    start_with_accessibility(desktop)
    expect_read_aloud(desktop, MAIN, [])
    desktop.key("alt+n", to=MAIN)
    expect_read_aloud(desktop, PARTNER, [*PARTNER_FIELDS, EAZ])
    step_protocol(desktop, "Down", 6)  # from X.75 to PPP
    expect_read_aloud(desktop, PARTNER, [*PARTNER_FIELDS, "Partner PPP ID:",
                                         "Partner PPP password:", EAZ])
    step_protocol(desktop, "Up", 3)  # on to X.25
    expect_read_aloud(desktop, PARTNER, [*PARTNER_FIELDS, "Partner X.121 address:", EAZ])
    desktop.key("Escape", to=PARTNER)
    desktop.leave()


def flow_phone_number_and_profile_dialogs(desktop):
    start_with_accessibility(desktop)
    desktop.key("alt+n", to=MAIN)
    desktop.wait_window(PARTNER)
    desktop.key("alt+n")  # the phone numbers' "&New"
    expect_read_aloud(desktop, PHONE_NUMBER, ["Phone number:"])
    desktop.key("Escape", to=PHONE_NUMBER)
    desktop.click(PARTNER, "PartnerProfileModify")
    expect_read_aloud(desktop, PROFILE, [
        "Profile name:", "Try to connect", "then block for", "Static", "Dynamic from", "up to",
        "Enable inactivity timeout:", "Enable max. connection time:"])
    desktop.key("Escape", to=PROFILE)
    desktop.key("Escape", to=PARTNER)
    desktop.leave()


def flow_local_settings(desktop):
    start_with_accessibility(desktop)
    desktop.key("alt+o", to=MAIN)
    expect_read_aloud(desktop, SETTINGS, [
        "Max. number of B channels to use:", *["Local IP address:"] * 4, "X.121 address:",
        "NUI:", "Local PPP ID:", "Ethernet address:"])
    desktop.key("Escape", to=SETTINGS)
    desktop.leave()


def flow_about_help_file_dialog_and_message_box(desktop):
    start_with_accessibility(desktop)
    desktop.key("alt+z", to=MAIN)
    expect_read_aloud(desktop, ABOUT, [])
    desktop.key("Escape", to=ABOUT)
    desktop.key("F1", to=MAIN)
    expect_read_aloud(desktop, HELP_VIEWER, [])
    desktop.key("Escape", to=HELP_VIEWER)
    desktop.wait_gone(HELP_VIEWER)
    desktop.key("alt+l", to=MAIN)
    unnamed, fields = read_window(desktop, FILE_DIALOG)
    expect("controls of the file dialog without a name", unnamed, [])
    if "File name:" not in fields:
        raise FlowError(f"the file dialog's name field is not called by its label: {fields}")
    desktop.key("Escape", to=FILE_DIALOG)
    desktop.key("Tab", "Tab", "Tab", to=MAIN)
    desktop.type("Bravo")
    desktop.key("alt+d")
    expect_read_aloud(desktop, message("TextDeletePartnerQuestion"), [])
    desktop.key("alt+n")
    desktop.leave()


def flow_restart_dialog(desktop):
    start_with_accessibility(desktop, args=())
    desktop.key("Tab", "Tab", "Tab", to=MAIN)
    desktop.type("Bravo")
    desktop.key("alt+d")
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: "Bravo" not in desktop.config_file.read_text())
    # The driver's file was saved, so leaving offers the restart.
    desktop.key("Escape", to=MAIN)
    expect_read_aloud(desktop, RESTART, [])
    desktop.key("alt+n", to=RESTART)  # "&No restart"
    desktop.wait_exit()


if __name__ == "__main__":
    raise SystemExit(main(globals()))
