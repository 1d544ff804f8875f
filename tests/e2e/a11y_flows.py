#!/usr/bin/env python3
"""The editor as a screen reader meets it, read through AT-SPI: in every window each control that
takes the focus and each picture has a name, each edit field is called by its label and told
apart from its neighbours, each dialog is described by its heading, and each button, check box
and radio button offers its mnemonic as its key binding. Runs itself under a session bus of its
own (see atspi.py)."""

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
HELP_FIRST_LINK = "The main window: your list of communication partners"

PARTNER_FIELDS = ["Partner name:", *[f"Partner IP addr., part {n} of 4" for n in range(1, 5)],
                  "Service indicator", "Additional information"]
EAZ = "Local phone number (EAZ):"
HELP_KEY = ("Help", "Alt+H")
OK_CANCEL_HELP = [("OK", ""), ("Cancel", ""), HELP_KEY]
PARTNER_KEYS = [*OK_CANCEL_HELP, ("Establish calls", "Alt+E"), ("Accept calls", "Alt+A"),
                ("Callback", "Alt+B"), ("New", ""), ("Modify", ""), ("64 Kbit/s", "Alt+6"),
                ("56 Kbit/s", "Alt+5")]
PHONE_NUMBER_KEYS = [("New", "Alt+N")]  # the other phone buttons wait for a number
BUTTON_ROLES = ("push button", "check box", "radio button")


def key_binding(accessible):
    """The key the object's first action offers ("Alt+S"), "" for none; None without actions
    (a disabled control)."""
    try:
        actions = accessible.queryAction()
    except NotImplementedError:
        return None
    return actions.getKeyBinding(0) if actions.nActions else None


class Reading:
    """What a screen reader finds in one window."""

    def __init__(self, window):
        pyatspi = atspi()
        self.window = window
        self.unnamed = []  # controls that take the focus, and pictures, without a name
        self.fields = []  # the names of the edit fields in tab order, but those of drop-down boxes
        self.keys = []  # (name, key binding) of the buttons, check boxes and radio buttons
        self.fields_claiming_keys = []
        for accessible, inside_combo in walk(window):
            state = accessible.getState()
            name = accessible.name.strip()
            if ((state.contains(pyatspi.STATE_FOCUSABLE)
                 or accessible.getRole() == pyatspi.ROLE_IMAGE) and not name):
                self.unnamed.append(f"{accessible.getRoleName()} in "
                                    f"{accessible.parent.getRoleName()} {accessible.parent.name!r}")
            if (accessible.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT,
                                         pyatspi.ROLE_ENTRY)
                    and state.contains(pyatspi.STATE_EDITABLE) and not inside_combo):
                self.fields.append(name)
                if key_binding(accessible):
                    self.fields_claiming_keys.append((name, key_binding(accessible)))
            # Qt gives a check box's letter in the caption's case ("Alt+b"), a push button's
            # in capitals; both are the same key.
            if accessible.getRoleName() in BUTTON_ROLES and key_binding(accessible) is not None:
                self.keys.append((name, key_binding(accessible).replace("Alt+", "").upper()))


def read_window(desktop, role):
    desktop.wait_window(role)
    return Reading(wait_until(f"{role} in the accessibility tree",
                              lambda: active_window(desktop)))


def capitals(keys):
    return [(name, key.replace("Alt+", "").upper()) for name, key in keys]


def expect_read_aloud(desktop, role, fields, heading="", keys=None):
    """`keys` (name, key binding), of the enabled buttons, check boxes and radio buttons in tab
    order, where the flow checks them."""
    reading = read_window(desktop, role)
    expect(f"controls and pictures of {role} without a name", reading.unnamed, [])
    expect(f"edit fields of {role}", reading.fields, fields)
    expect(f"edit fields of {role} whose label claims a key", reading.fields_claiming_keys, [])
    expect(f"description of {role}", reading.window.description, heading)
    if keys is not None:
        expect(f"key bindings in {role}", reading.keys, capitals(keys))
    return reading


def focused_name(desktop):
    window = active_window(desktop)
    if window is None:
        return None
    focused = atspi().STATE_FOCUSED
    return next((accessible.name for accessible, _ in walk(window)
                 if accessible.getState().contains(focused)), None)


def moved_from(desktop, previous):
    name = focused_name(desktop)
    return name if name and name != previous else None


def tab_stops(desktop):
    """The names the focus meets going round the active window with Tab once."""
    first = wait_until("a focused control", lambda: focused_name(desktop))
    stops = [first]
    while len(stops) < 50:
        desktop.key("Tab")
        previous = stops[-1]
        stops.append(wait_until("the focus to move on", lambda: moved_from(desktop, previous)))
        if stops[-1] == first:
            return stops
    raise FlowError(f"Tab never came back to {first!r}: {stops}")


def step_protocol(desktop, key, steps):
    """Steps through the protocols at 64 Kbit/s: X.75, HDLC, UIFRAMES, X.25, T.70, Cisco HDLC,
    PPP, ..."""
    desktop.click(PARTNER, "PartnerProtocol")
    desktop.key(*[key] * steps)


def flow_main_window_and_partner_dialog_in_each_protocol(desktop):
    start_with_accessibility(desktop)
    expect_read_aloud(desktop, MAIN, [], keys=[
        *OK_CANCEL_HELP, ("New", "Alt+N"), ("Local system settings", "Alt+O"),
        ("Load settings from ...", "Alt+L"), ("Save settings", "Alt+S"),
        ("Save settings as ...", "Alt+A"), ("About ZELMAR/NDIS configuration", "Alt+Z")])
    desktop.key("alt+n", to=MAIN)
    expect_read_aloud(desktop, PARTNER, [*PARTNER_FIELDS, EAZ], "Communication partner settings",
                      [*PARTNER_KEYS, *PHONE_NUMBER_KEYS])
    step_protocol(desktop, "Down", 6)  # from X.75 to PPP
    expect_read_aloud(desktop, PARTNER, [*PARTNER_FIELDS, "Partner PPP ID:",
                                         "Partner PPP password:", EAZ],
                      "Communication partner settings",
                      [*PARTNER_KEYS, ("CHAP", "Alt+C"), ("PAP", "Alt+P"),
                       ("No calling line ID check", "Alt+L"), *PHONE_NUMBER_KEYS])
    step_protocol(desktop, "Up", 3)  # on to X.25
    expect_read_aloud(desktop, PARTNER, [*PARTNER_FIELDS, "Partner X.121 address:", EAZ],
                      "Communication partner settings")
    desktop.key("Escape", to=PARTNER)
    desktop.leave()


def flow_phone_number_and_profile_dialogs(desktop):
    start_with_accessibility(desktop)
    desktop.key("alt+n", to=MAIN)
    desktop.wait_window(PARTNER)
    desktop.key("alt+n")  # the phone numbers' "&New"
    expect_read_aloud(desktop, PHONE_NUMBER, ["Phone number:"], "Phone number", [
        *OK_CANCEL_HELP, ("Outgoing", "Alt+O"), ("Incoming", "Alt+I")])
    desktop.key("Escape", to=PHONE_NUMBER)
    desktop.click(PARTNER, "PartnerProfileModify")
    expect_read_aloud(desktop, PROFILE, [
        "Profile name:", "Try to connect, times (max. fail.)", "then block for, sec (blocktime)",
        "Static, B channel(s)", "Dynamic from, B channel(s)", "up to, B channels",
        "Enable inactivity timeout, sec", "Enable max. connection time, sec"], "Edit profile", [
        *OK_CANCEL_HELP, ("Static", "Alt+S"), ("Dynamic from", "Alt+D"),
        ("Enable inactivity timeout:", "Alt+I"), ("Enable max. connection time:", "Alt+M"),
        ("Disable dial attempt blocking", "")])
    # Static and Dynamic are reached by their keys only.
    stops = tab_stops(desktop)
    expect("Static or Dynamic in the tab order",
           [stop for stop in stops if stop in ("Static", "Dynamic from")], [])
    desktop.key("Escape", to=PROFILE)
    desktop.key("Escape", to=PARTNER)
    desktop.leave()


def flow_local_settings(desktop):
    start_with_accessibility(desktop)
    desktop.key("alt+o", to=MAIN)
    expect_read_aloud(desktop, SETTINGS, [
        "Max. number of B channels to use:",
        *[f"Local IP address, part {n} of 4" for n in range(1, 5)], "X.121 address:", "NUI:",
        "Local PPP ID:", "Ethernet address:"], "Local system settings")
    desktop.key("Escape", to=SETTINGS)
    desktop.leave()


def flow_about_help_file_dialog_and_message_box(desktop):
    start_with_accessibility(desktop)
    desktop.key("alt+z", to=MAIN)
    expect_read_aloud(desktop, ABOUT, [])
    desktop.key("Escape", to=ABOUT)
    desktop.key("F1", to=MAIN)
    help_window = expect_read_aloud(desktop, HELP_VIEWER, [], keys=[("Close", "Alt+C")]).window
    expect("role of the help viewer", help_window.getRoleName(), "frame")
    # Tab goes to the first link of the text, which a screen reader calls by its text.
    desktop.key("Tab", to=HELP_VIEWER)
    wait_until("the link's name on the help text",
               lambda: focused_name(desktop) == HELP_FIRST_LINK)
    desktop.key("Escape", to=HELP_VIEWER)
    desktop.wait_gone(HELP_VIEWER)
    desktop.key("alt+l", to=MAIN)
    reading = read_window(desktop, FILE_DIALOG)
    expect("controls of the file dialog without a name", reading.unnamed, [])
    if "File name:" not in reading.fields:
        raise FlowError(f"the file dialog's name field is not called by its label: "
                        f"{reading.fields}")
    desktop.key("Escape", to=FILE_DIALOG)
    desktop.key("Tab", "Tab", "Tab", to=MAIN)
    desktop.type("Bravo")
    desktop.key("alt+d")
    expect_read_aloud(desktop, message("TextDeletePartnerQuestion"), [],
                      keys=[("Yes", "Alt+Y"), ("No", "Alt+N")])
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
    expect_read_aloud(desktop, RESTART, [], "Restart system?", [
        ("Restart system", "Alt+R"), ("No restart", "Alt+N"), ("Cancel", ""), HELP_KEY])
    desktop.key("alt+n", to=RESTART)  # "&No restart"
    desktop.wait_exit()


if __name__ == "__main__":
    raise SystemExit(main(globals()))
