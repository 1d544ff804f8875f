#!/usr/bin/env python3
"""The partner list acts on the row the user chose, and the main window sits where it belongs."""

import re

from e2e import MAIN, expect, main, message, partners, sections, value, wait_until


def delete_selected(desktop, *keys):
    """Clicks into the partner list, picks koeln by typing, moves with `keys` and deletes the
    row then selected, answering Yes."""
    # Off the list first: xdotool waits for a pointer move that a click on the same spot lacks.
    desktop._run(["xdotool", "mousemove", "0", "0"])
    desktop.click(MAIN, "MainPartnerList")
    desktop.type("k")
    desktop.key(*keys)
    desktop.key("alt+d")
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))


def flow_delete_removes_the_partner_of_its_row(desktop):
    # Sorted: the partner without a name, then koeln, then KOELN.
    desktop.start_editor("case_twins.cfg")
    delete_selected(desktop, "Down")
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: "Host KOELN" not in sections(desktop.config_file))
    expect("partners", sections(desktop.config_file), ["System", "Host koeln", "Host "])
    expect("koeln kept", value(desktop.config_file, "Host koeln", "IP"), "10.0.0.2")

    # The partner without a name can be deleted too.
    delete_selected(desktop, "Up")
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: sections(desktop.config_file) == ["System", "Host koeln"])
    desktop.leave()


def flow_a_double_click_below_the_rows_keeps_the_selection_and_does_nothing(desktop):
    # Three rows fill the top of the list; its middle is below them.
    desktop.start_editor("three_partners.cfg")
    desktop.key("Tab", "Tab", "Tab", to=MAIN)
    desktop.type("B")  # selects Bravo
    window = desktop.wait_window(MAIN)
    desktop.click(MAIN, "MainPartnerList")
    desktop._run(["xdotool", "click", "--window", window.id, "--repeat", "2", "--delay", "60",
                  "1"])
    # Had the double click opened anything, the keys would go there; had it cleared the
    # selection, Delete would be disabled.
    desktop.key("alt+d", to=MAIN)
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: partners(desktop.config_file) == ["Alpha", "Charlie"])
    desktop.leave()


def flow_main_window_is_placed_by_its_framed_size_and_cannot_be_maximised(desktop):
    desktop.start_editor("three_partners.cfg")
    window = desktop.wait_window(MAIN)
    _, _, outer_width, outer_height = desktop.frame(window)
    screen = desktop._run(["xwininfo", "-root"])
    screen_width = int(re.search(r"Width:\s+(\d+)", screen).group(1))
    screen_height = int(re.search(r"Height:\s+(\d+)", screen).group(1))
    wanted = (int((screen_width - outer_width) * 0.4),
              int((screen_height - outer_height) * 0.45 - 25))
    wait_until("the placement by the framed size", lambda: desktop.frame(window)[:2] == wanted)
    actions = desktop._run(["xprop", "-id", window.id, "_NET_WM_ALLOWED_ACTIONS"])
    expect("maximise offered", "MAXIMIZE" in actions, False)
    expect("minimise offered", "MINIMIZE" in actions, True)
    desktop.leave()


if __name__ == "__main__":
    raise SystemExit(main(globals()))
