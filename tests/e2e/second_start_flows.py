#!/usr/bin/env python3
"""A second start of the editor while one runs: it hands its file to the running editor and ends,
and the running one opens the file as "Load settings from" would, asking first to save changes."""

from e2e import (EDITOR, MAIN, TIMEOUT, dialog, expect, fixture, main, message, partners,
                 wait_until)

PARTNER = dialog("TemplatePartner")
SAVE_QUESTION = message("TextSaveQuestion")
FIRST_FILE = ["Alpha", "Bravo", "Charlie"]


def start_again(desktop, file_name):
    """Starts the editor a second time on `file_name` in the flow's folder (from the folder the
    flows' programs run in, so the path is relative) and expects it to end at once."""
    # A socket path beyond the system's limit (a long flow name makes one) cannot be listened on.
    expect("the running editor's socket", (desktop.runtime / "ndiscfg.socket").exists(), True)
    second = desktop._spawn([str(EDITOR), f"config/{file_name}"], "second.log")
    expect("second start's exit status", second.wait(timeout=TIMEOUT), 0)


def other_file(desktop):
    other = desktop.config_dir / "other.cfg"
    other.write_bytes(fixture("two_partners.cfg").read_bytes())
    return other


def delete_partner(desktop, name):
    """Deletes the partner `name` in the main window (Yes to the question), unsaved."""
    # The list's middle lies below the rows of these small files: the click only focuses it.
    desktop.click(MAIN, "MainPartnerList")
    # A later click on the same place would wait for the pointer to move there.
    desktop._run(["xdotool", "mousemove", "0", "0"])
    desktop.type(name)
    desktop.key("alt+d")
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))
    desktop.wait_window(MAIN)


def delete_delta_and_save(desktop, other, what_stays):
    """Deletes Delta, the first partner of the file `other` the editor holds, and saves: the
    save goes to `other`, and the flow's own file holds `what_stays`."""
    delete_partner(desktop, "Delta")
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: partners(other) == ["Echo"])
    expect("the first file", partners(desktop.config_file), what_stays)


def start_again_with_changes(desktop):
    """Deletes Alpha and, with that unsaved, starts the editor again on another file: the
    running editor asks whether to save. Returns the other file."""
    desktop.start_editor("three_partners.cfg")
    other = other_file(desktop)
    delete_partner(desktop, "Alpha")
    start_again(desktop, other.name)
    desktop.wait_window(SAVE_QUESTION)
    return other


def flow_a_file_given_while_unchanged_is_opened(desktop):
    desktop.start_editor("three_partners.cfg")
    other = other_file(desktop)
    start_again(desktop, other.name)
    delete_delta_and_save(desktop, other, FIRST_FILE)
    desktop.leave()


def flow_yes_to_saving_saves_then_opens_the_file(desktop):
    other = start_again_with_changes(desktop)
    desktop.key("alt+y", to=SAVE_QUESTION)
    wait_until("the save", lambda: partners(desktop.config_file) == ["Bravo", "Charlie"])
    delete_delta_and_save(desktop, other, ["Bravo", "Charlie"])
    desktop.leave()


def flow_no_to_saving_drops_the_changes_and_opens_the_file(desktop):
    other = start_again_with_changes(desktop)
    desktop.key("alt+n", to=SAVE_QUESTION)
    delete_delta_and_save(desktop, other, FIRST_FILE)
    desktop.leave()


def flow_cancel_keeps_the_changes_and_the_file(desktop):
    other = start_again_with_changes(desktop)
    desktop.key("Escape", to=SAVE_QUESTION)
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: partners(desktop.config_file) == ["Bravo", "Charlie"])
    expect("the other file", partners(other), ["Delta", "Echo"])
    desktop.leave()


def flow_a_file_given_during_a_dialog_waits_for_it(desktop):
    desktop.start_editor("three_partners.cfg")
    other = other_file(desktop)
    delete_partner(desktop, "Alpha")
    desktop.key("alt+n", to=MAIN)
    desktop.wait_window(PARTNER)
    start_again(desktop, other.name)
    # The user finishes what they were doing first.
    desktop.wait_window(PARTNER)
    desktop.key("Escape", to=PARTNER)
    desktop.key("alt+n", to=SAVE_QUESTION)
    delete_delta_and_save(desktop, other, FIRST_FILE)
    desktop.leave()


if __name__ == "__main__":
    raise SystemExit(main(globals()))
