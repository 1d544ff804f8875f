#!/usr/bin/env python3
"""The editor as the desktop sees it: its window class, and its help found where it is installed
(NDISCFG_EDITOR may name an installed editor)."""

import re
import struct

from e2e import (EDITOR, HELP_VIEWER, MAIN, SOURCE_DIR, TIMEOUT, dialog, expect, fixture, main,
                 message, partners, wait_until)

PARTNER = dialog("TemplatePartner")


def desktop_id():
    cmake = (SOURCE_DIR / "cmake" / "install.cmake").read_text()
    return re.search(r'set\(NDISCFG_DESKTOP_ID "([^"]+)"\)', cmake).group(1)


def help_title():
    text = (SOURCE_DIR / "src" / "resources" / "help" / "kestrix.hlp").read_text()
    return re.search(r"<title>(.*?)</title>", text).group(1)


def flow_help_opens_at_the_main_window_topic(desktop):
    desktop.start_editor("three_partners.cfg")
    desktop.key("F1", to=MAIN)
    viewer = desktop.wait_window(HELP_VIEWER)
    # The viewer takes the help file's title once it has read the file.
    expect("help viewer title", viewer.title, help_title())
    desktop.key("alt+F4")
    desktop.wait_gone(HELP_VIEWER)
    desktop.leave()


def delete_delta_and_save(desktop, other, what_stays):
    """Deletes Delta, the first partner of the file `other` the editor holds, and saves: the
    save goes to `other`, and the flow's own file (`what_stays`) is as it was."""
    desktop.key("Tab", "Tab", "Tab", to=MAIN)
    desktop.type("Delta")
    desktop.key("alt+d")
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: partners(other) == ["Echo"])
    expect(what_stays, partners(desktop.config_file), ["Alpha", "Bravo", "Charlie"])


def flow_a_file_named_on_the_command_line_is_edited(desktop):
    # As "Open with" in a file manager starts it: the file beside the switches.
    folder = desktop.files / "config"
    folder.mkdir()
    other = folder / "Other File.CFG"
    other.write_bytes(fixture("two_partners.cfg").read_bytes())
    desktop.start_editor("three_partners.cfg", args=("-NOBOOT", "config/Other File.CFG"),
                         directory_switch=False)
    delete_delta_and_save(desktop, other, "the folder's ndis.cfg")
    desktop.leave()


def flow_a_word_after_the_directory_is_no_file(desktop):
    # "-d<folder>/my net" typed in a shell is two words: the folder is <folder>/my, and the word
    # the blank cut off is no file to load, though a file of that name lies where the editor runs.
    mine = desktop.files / "config" / "my"
    mine.mkdir(parents=True)
    (mine / "ndis.cfg").write_bytes(fixture("three_partners.cfg").read_bytes())
    net = desktop.files / "net"
    net.write_bytes(fixture("two_partners.cfg").read_bytes())
    desktop.start_editor(args=("-NOBOOT", f"-d{mine}", "net"), directory_switch=False)
    desktop.key("Tab", "Tab", "Tab", to=MAIN)
    desktop.type("Alpha")
    desktop.key("alt+d")
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))
    desktop.key("alt+s", to=MAIN)
    wait_until("the save", lambda: partners(mine / "ndis.cfg") == ["Bravo", "Charlie"])
    expect("the file named net", partners(net), ["Delta", "Echo"])
    desktop.leave()


def flow_main_window_class_is_the_desktop_id(desktop):
    desktop.start_editor("three_partners.cfg")
    window = desktop.wait_window(MAIN)
    # Docks match the desktop entry's StartupWMClass against the class.
    expect("WM_CLASS", desktop.wm_class(window)[1:], (desktop_id(),))
    desktop.leave()


def flow_a_covered_window_is_pictured(desktop):
    # Failed flows leave such pictures as evidence. The X server hands out a window that another
    # one covers with three bytes a pixel, an uncovered one with four.
    desktop.start_editor("three_partners.cfg")
    window = desktop.wait_window(MAIN)
    desktop.key("alt+n", to=MAIN)
    desktop.wait_window(PARTNER)
    path = desktop.root / "main.png"
    desktop.screenshot(window, path)
    png = path.read_bytes()
    expect("PNG signature", png[:8], b"\x89PNG\r\n\x1a\n")
    expect("picture size", struct.unpack(">II", png[16:24]), tuple(desktop.size(window)))
    desktop.key("Escape", to=PARTNER)
    desktop.leave()


if __name__ == "__main__":
    raise SystemExit(main(globals()))
