#!/usr/bin/env python3
"""Saving over a file that someone else changed or replaced since the editor read it, and the
checks before saving that select the partner the user must mend."""

import os

from e2e import MAIN, dialog, expect, main, message, partners, sections, value, wait_until

CHANGED = message("TextFileChangedSinceRead")
PARTNER = dialog("TemplatePartner")
THEIRS = b"[System]\r\n[Host Theirs]\r\nIP = 10.0.0.9\r\n"


def delete_first_partner(desktop):
    desktop.click(MAIN, "MainPartnerList")
    desktop.key("Home", "alt+d")
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))


def flow_a_file_changed_behind_the_editors_back_is_replaced_only_on_yes(desktop):
    desktop.start_editor("three_partners.cfg")
    delete_first_partner(desktop)
    desktop.config_file.write_bytes(THEIRS)
    desktop.key("alt+s", to=MAIN)
    desktop.key("Return", to=CHANGED)  # No is the default
    desktop.wait_window(MAIN)
    expect("their file", desktop.config_file.read_bytes(), THEIRS)

    desktop.key("alt+s", to=MAIN)
    desktop.key("alt+y", to=CHANGED)
    wait_until("the save", lambda: partners(desktop.config_file) == ["Bravo", "Charlie"])
    # Saved: leaving asks nothing.
    desktop.leave()


def flow_a_link_put_in_the_files_place_is_not_written_through(desktop):
    desktop.start_editor("three_partners.cfg")
    victim = desktop.files / "victim"
    victim.write_bytes(b"someone else's file\n")
    delete_first_partner(desktop)
    desktop.config_file.unlink()
    os.symlink(victim, desktop.config_file)
    desktop.key("alt+s", to=MAIN)
    desktop.key("alt+n", to=CHANGED)
    desktop.wait_window(MAIN)
    expect("victim", victim.read_bytes(), b"someone else's file\n")
    expect("still a link", desktop.config_file.is_symlink(), True)
    # Leave without saving.
    desktop.key("Escape", to=MAIN)
    desktop.key("alt+n", to=message("TextSaveQuestion"))
    expect("exit status", desktop.wait_exit(), 0)


def replace_entry(desktop, field, text):
    desktop.click(PARTNER, field)
    desktop.key("ctrl+a")
    desktop.type(text)


def flow_a_name_twice_ignoring_case_selects_the_second_partner_to_rename(desktop):
    desktop.start_editor("case_twins_with_numbers.cfg")
    desktop.key("alt+s", to=MAIN)
    desktop.key("Return", to=message("TextPartnerNameTwice"))
    desktop.key("alt+m", to=MAIN)
    desktop.wait_window(PARTNER)
    replace_entry(desktop, "PartnerName", "Bonn")
    desktop.click(PARTNER, "ButtonOk")
    # Read back, [Host KOELN] took the values of [Host koeln], its address included.
    desktop.key("Return", to=message("TextIpAddressExists"))
    desktop.wait_window(PARTNER)
    replace_entry(desktop, "PartnerIpOctet1", "10.0.1.3")
    desktop.click(PARTNER, "ButtonOk")
    desktop.wait_gone(PARTNER)
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: "Host Bonn" in sections(desktop.config_file))
    # Records keep their order: had the first twin been selected, Bonn would come first.
    expect("partners", partners(desktop.config_file), ["koeln", "Bonn"])
    expect("koeln's address", value(desktop.config_file, "Host koeln", "IP"), "10.0.1.2")
    expect("Bonn's address", value(desktop.config_file, "Host Bonn", "IP"), "10.0.1.3")
    desktop.leave()


def flow_a_partner_without_address_is_selected_to_be_given_one(desktop):
    desktop.start_editor("partner_without_address.cfg")
    desktop.key("alt+s", to=MAIN)
    desktop.key("Return", to=message("TextPartnerWithoutAddress"))
    desktop.key("alt+m", to=MAIN)
    desktop.wait_window(PARTNER)
    replace_entry(desktop, "PartnerIpOctet1", "10.0.1.9")
    desktop.click(PARTNER, "ButtonOk")
    desktop.wait_gone(PARTNER)
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: value(desktop.config_file, "Host Echo", "IP") == "10.0.1.9")
    expect("partners", partners(desktop.config_file), ["Delta", "Echo"])
    expect("Delta's address", value(desktop.config_file, "Host Delta", "IP"), "10.0.1.2")
    desktop.leave()


if __name__ == "__main__":
    raise SystemExit(main(globals()))
