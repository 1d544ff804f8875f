#!/usr/bin/env python3
"""Phone numbers and profiles from the partner dialog: adding numbers for each direction, a new
profile made on the way, and a renamed profile that its partners follow."""

import re
import subprocess

from e2e import (EDITOR, MAIN, dialog, expect, main, message, partners, sections, value,
                 wait_until)

PARTNER = dialog("TemplatePartner")
PHONE_NUMBER = dialog("TemplatePhoneNumber")
PROFILE = dialog("TemplateProfile")


def add_number(desktop, number, cleared_by):
    """Adds a number through the phone number dialog, clearing one direction by its mnemonic
    right before Return."""
    desktop.key("alt+n", to=PARTNER)  # the phone numbers' "&New"
    desktop.type(number, to=PHONE_NUMBER)
    desktop.key(cleared_by, "Return")
    desktop.wait_gone(PHONE_NUMBER)


def save_through_both_dialogs(desktop):
    """Return in the profile dialog, OK in the partner dialog, then Save in the main window."""
    desktop.key("Return")
    desktop.wait_gone(PROFILE)
    desktop.click(PARTNER, "ButtonOk")
    desktop.wait_gone(PARTNER)
    desktop.key("alt+s", to=MAIN)


def flow_new_partner_with_a_number_each_way_and_a_new_profile(desktop):
    desktop.start_editor("three_partners.cfg")
    desktop.key("alt+n", to=MAIN)
    desktop.type("Delta", to=PARTNER)
    desktop.key("Tab")
    desktop.type("10.0.0.9")
    add_number(desktop, "0304444", cleared_by="alt+o")  # incoming only
    add_number(desktop, "0305555", cleared_by="alt+i")  # outgoing only
    # The profile box shows "Default", so the new profile is named after the partner.
    desktop.click(PARTNER, "PartnerProfileNew")
    desktop.wait_window(PROFILE)
    desktop.key("Tab", "Tab", "Tab")  # from the name past max. fail and blocktime
    desktop.type("2")
    save_through_both_dialogs(desktop)

    path = desktop.config_file
    wait_until("the save", lambda: "Delta" in partners(path))
    expect("incoming number", value(path, "Host Delta", "IncomingTelno"), "0304444")
    expect("outgoing number", value(path, "Host Delta", "OutgoingTelno"), "0305555")
    expect("profile used", value(path, "Host Delta", "Profile"), "Delta_Profile")
    expect("profile channels", value(path, "Profile Delta_Profile", "MaxConn"), "2")
    expect("NumHost", value(path, "System", "NumHost"), "4")
    expect("NumTelno", value(path, "System", "NumTelno"), "5")
    expect("NumProfile", value(path, "System", "NumProfile"), "2")
    desktop.leave()


def flow_a_number_the_next_read_would_merge_is_refused(desktop):
    """Alpha's 0301111 serves both ways; "n0301111" reads back as the same number, so it is
    refused, and the number typed instead reads back as an entry of its own."""
    desktop.start_editor("three_partners.cfg")
    desktop.key("Tab", "Tab", "Tab", to=MAIN)
    desktop.type("Alpha")
    desktop.key("alt+m")
    desktop.key("alt+n", to=PARTNER)  # the phone numbers' "&New"
    desktop.type("n0301111", to=PHONE_NUMBER)
    desktop.key("Return")
    desktop.key("Return", to=message("TextPhoneNumberExists"))
    desktop.key("ctrl+a", to=PHONE_NUMBER)
    desktop.type("n0301112")
    desktop.key("alt+i", "Return")  # outgoing only
    desktop.wait_gone(PHONE_NUMBER)
    desktop.click(PARTNER, "ButtonOk")
    desktop.wait_gone(PARTNER)
    desktop.key("alt+s", to=MAIN)

    path = desktop.config_file
    wait_until("the save", lambda: value(path, "Host Alpha", "OutgoingTelno") == "n0301112")
    expect("the number kept", value(path, "Host Alpha", "Telno"), "0301111")
    # The file read again, as the editor reads it: two entries, each with its own direction.
    read_back = subprocess.run([str(EDITOR.with_name("ndiscfg-cli")), "format", str(path)],
                               capture_output=True, text=True, errors="replace", check=True)
    alpha = read_back.stdout.split("[Host Alpha]")[1].split("[")[0]
    numbers = re.findall(r"^((?:Incoming|Outgoing)?Telno)\s*=\s*(\S+)", alpha, re.M)
    expect("numbers read back", sorted(numbers),
           [("OutgoingTelno", "0301112"), ("Telno", "0301111")])
    desktop.leave()


def flow_a_renamed_profile_takes_its_partners_along(desktop):
    # Alpha uses "Fast", Bravo "fast", Charlie "Default".
    desktop.start_editor("shared_profile.cfg")
    desktop.key("Tab", "Tab", "Tab", to=MAIN)
    desktop.type("Alpha")
    desktop.key("alt+m")
    desktop.click(PARTNER, "PartnerProfileModify")
    desktop.wait_window(PROFILE)
    desktop.click(PROFILE, "ProfileName")
    desktop.key("ctrl+a")
    desktop.type("Rapid")
    save_through_both_dialogs(desktop)

    path = desktop.config_file
    wait_until("the save", lambda: "Profile Rapid" in sections(path))
    expect("Alpha's profile", value(path, "Host Alpha", "Profile"), "Rapid")
    expect("Bravo's profile", value(path, "Host Bravo", "Profile"), "Rapid")
    expect("Charlie's profile", value(path, "Host Charlie", "Profile"), "Default")
    expect("old name gone", "Profile Fast" in sections(path), False)
    expect("NumProfile", value(path, "System", "NumProfile"), "2")
    desktop.leave()


if __name__ == "__main__":
    raise SystemExit(main(globals()))
