#!/usr/bin/env python3
"""The local system settings: reached from the checks before saving, and bounded by the
controllers the CAPI library reports."""

from e2e import CAPI_FIXTURE, MAIN, dialog, expect, fixture, main, message, value, wait_until

SETTINGS = dialog("TemplateLocalSettings")


def flow_missing_ppp_id_is_entered_from_the_save_question(desktop):
    desktop.start_editor("ppp_partner_without_local_id.cfg")
    desktop.key("alt+s", to=MAIN)
    desktop.key("Return", to=message("TextEnterPppIdQuestion"))
    # The dialog opens on the local PPP ID field.
    desktop.type("hamburg", to=SETTINGS)
    desktop.key("Return")
    desktop.wait_gone(SETTINGS)
    # That save did not happen; the next one does.
    expect("file after the question", desktop.config_file.read_bytes(),
           fixture("ppp_partner_without_local_id.cfg").read_bytes())
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: value(desktop.config_file, "System", "PPPid") == "hamburg")
    desktop.leave()


def flow_channels_bounded_by_the_controllers_found(desktop):
    # Two controllers of two B channels each, both enabled by the file's mask (which also names
    # controllers this machine does not have).
    desktop.start_editor("two_partners.cfg",
                         environment={"NDISCFG_CAPI_LIBRARY": str(CAPI_FIXTURE),
                                      "NDISCFG_CAPI_FIXTURE_CONTROLLERS": "2,2"})
    desktop.key("alt+o", to=MAIN)
    # OK, Cancel and Help come first in the tab order, then the number of B channels.
    desktop.key("Tab", "Tab", "Tab", "ctrl+a", to=SETTINGS)
    desktop.type("5")
    desktop.key("Return")
    desktop.key("Return", to=message("TextChannelCountInvalid"))
    # Back on the field: 4 is the most the two controllers allow.
    desktop.key("ctrl+a", to=SETTINGS)
    desktop.type("4")
    desktop.key("Return")
    desktop.wait_gone(SETTINGS)
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: value(desktop.config_file, "System", "NumChannel") == "4")
    expect("mask", value(desktop.config_file, "System", "ControllerMask").lower(), "0xffff")
    desktop.leave()


if __name__ == "__main__":
    raise SystemExit(main(globals()))
