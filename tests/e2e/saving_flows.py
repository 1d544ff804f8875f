#!/usr/bin/env python3
"""Saving over a file that someone else changed or replaced since the editor read it."""

import os

from e2e import MAIN, expect, main, message, partners, wait_until

CHANGED = message("TextFileChangedSinceRead")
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
    desktop.key("Escape", to=MAIN)
    expect("exit status", desktop.wait_exit(), 0)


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


if __name__ == "__main__":
    raise SystemExit(main(globals()))
