#!/usr/bin/env python3
"""The main window driven by keyboard and mouse: deleting, saving, loading and leaving."""

from e2e import FILE_DIALOG, MAIN, expect, fixture, main, message, partners, value, wait_until


def select_partner(desktop, name):
    """Clicks into the partner list, wherever the focus was, and selects by typing the name."""
    desktop.click(MAIN, "MainPartnerList")
    desktop.type(name)


def flow_delete_a_partner_and_save(desktop):
    desktop.start_editor("three_partners.cfg")
    # By keyboard alone: the list comes after OK (which has the focus at start), Cancel and Help.
    desktop.key("Tab", "Tab", "Tab", to=MAIN)
    desktop.type("Bravo")
    desktop.key("alt+d")
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: partners(desktop.config_file) == ["Alpha", "Charlie"])
    expect("NumHost", value(desktop.config_file, "System", "NumHost"), "2")
    expect("Charlie kept", value(desktop.config_file, "Host Charlie", "Telno"), "0303333")
    # Saved, so nothing is asked on leaving.
    desktop.leave()


def flow_no_to_the_delete_question_keeps_the_partner(desktop):
    desktop.start_editor("three_partners.cfg")
    select_partner(desktop, "Charlie")
    desktop.click(MAIN, "MainDelete")
    desktop.key("alt+n", to=message("TextDeletePartnerQuestion"))
    # Unchanged, so Cancel leaves at once and the file stays as it was.
    desktop.click(MAIN, "ButtonCancel")
    expect("exit status", desktop.wait_exit(), 0)
    expect("partners", partners(desktop.config_file), ["Alpha", "Bravo", "Charlie"])
    expect("file", desktop.config_file.read_bytes(), fixture("three_partners.cfg").read_bytes())


def flow_load_another_file_through_the_file_dialog(desktop):
    desktop.start_editor("three_partners.cfg")
    other = desktop.config_dir / "other.cfg"
    other.write_bytes(fixture("two_partners.cfg").read_bytes())
    desktop.key("alt+l", to=MAIN)
    desktop.wait_window(FILE_DIALOG)
    # The name field has the focus and holds the current file's name.
    desktop.key("ctrl+a")
    desktop.type(str(other))
    desktop.key("Return")
    desktop.wait_gone(FILE_DIALOG)
    # Delete the first partner of the loaded file and save: the save goes to the loaded file.
    select_partner(desktop, "Delta")
    desktop.key("alt+d")
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: partners(other) == ["Echo"])
    expect("first file", partners(desktop.config_file), ["Alpha", "Bravo", "Charlie"])
    desktop.leave()


def flow_loading_a_missing_file_reports_it_and_empties_the_list(desktop):
    desktop.start_editor("three_partners.cfg")
    desktop.key("alt+l", to=MAIN)
    desktop.wait_window(FILE_DIALOG)
    desktop.key("ctrl+a")
    desktop.type(str(desktop.config_dir / "missing"))
    desktop.key("Return")
    desktop.key("Return", to=message("TextCannotOpen"))
    # Nothing is loaded and nothing changed: Save is disabled, and leaving asks nothing.
    desktop.key("alt+s", "Escape", to=MAIN)
    expect("exit status", desktop.wait_exit(), 0)
    expect("nothing written", sorted(p.name for p in desktop.config_dir.iterdir()),
           ["ndis.cfg"])


def leave_after_deleting(desktop, answer):
    desktop.start_editor("three_partners.cfg")
    select_partner(desktop, "Alpha")
    desktop.key("alt+d")
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))
    desktop.key("Escape", to=MAIN)
    desktop.key(answer, to=message("TextSaveQuestion"))


def flow_leave_with_changes_and_save_them(desktop):
    leave_after_deleting(desktop, "alt+y")
    expect("exit status", desktop.wait_exit(), 0)
    expect("partners", partners(desktop.config_file), ["Bravo", "Charlie"])


def flow_leave_with_changes_and_drop_them(desktop):
    leave_after_deleting(desktop, "alt+n")
    expect("exit status", desktop.wait_exit(), 0)
    expect("file", desktop.config_file.read_bytes(), fixture("three_partners.cfg").read_bytes())


def flow_cancel_in_the_save_question_stays(desktop):
    leave_after_deleting(desktop, "Escape")
    desktop.wait_window(MAIN)
    expect("windows", desktop.roles(), [MAIN])
    # OK saves the change and leaves.
    desktop.click(MAIN, "ButtonOk")
    expect("exit status", desktop.wait_exit(), 0)
    expect("partners", partners(desktop.config_file), ["Bravo", "Charlie"])


def flow_standard_keys_delete_save_and_quit(desktop):
    desktop.start_editor("three_partners.cfg")
    select_partner(desktop, "Bravo")
    desktop.key("Delete")
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))
    desktop.key("ctrl+s", to=MAIN)
    wait_until("the save", lambda: partners(desktop.config_file) == ["Alpha", "Charlie"])
    # Ctrl+Q asks about the change since, as the window's close button does.
    desktop.key("Delete", to=MAIN)
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))
    desktop.key("ctrl+q", to=MAIN)
    desktop.key("alt+n", to=message("TextSaveQuestion"))
    expect("exit status", desktop.wait_exit(), 0)
    expect("partners", partners(desktop.config_file), ["Alpha", "Charlie"])


def flow_standard_keys_open_the_file_selections(desktop):
    desktop.start_editor("three_partners.cfg")
    for keys in ("ctrl+o", "ctrl+shift+s"):
        desktop.key(keys, to=MAIN)
        desktop.wait_window(FILE_DIALOG)
        desktop.key("Escape")
        desktop.wait_gone(FILE_DIALOG)
    desktop.key("ctrl+q", to=MAIN)
    expect("exit status", desktop.wait_exit(), 0)


def flow_leave_unchanged_with_ok(desktop):
    desktop.start_editor("three_partners.cfg")
    desktop.key("Return", to=MAIN)  # OK is the default button
    expect("exit status", desktop.wait_exit(), 0)
    expect("file", desktop.config_file.read_bytes(), fixture("three_partners.cfg").read_bytes())


def flow_find_box_selects_a_partner_by_its_address(desktop):
    desktop.start_editor("three_partners.cfg")
    desktop.key("ctrl+f", to=MAIN)
    # Alpha's address holds "0.0.", Bravo's and Charlie's too: Enter goes on to Bravo, F3 to
    # Charlie, and Enter there must not press OK.
    desktop.type("0.0.")
    desktop.key("Return", "F3")
    desktop.key("Escape")
    # The box has closed and the list holds the partner found: Delete asks about it.
    desktop.key("alt+d", to=MAIN)
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: partners(desktop.config_file) == ["Alpha", "Bravo"])
    desktop.leave()


if __name__ == "__main__":
    raise SystemExit(main(globals()))
