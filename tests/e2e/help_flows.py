#!/usr/bin/env python3
"""The help viewer: asked for from a modal dialog, it leaves that dialog working."""

import re

from e2e import HELP_VIEWER, MAIN, dialog, expect, main, value, wait_until

SETTINGS = dialog("TemplateLocalSettings")


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def flow_help_from_a_modal_dialog_lets_it_work(desktop):
    desktop.start_editor("two_partners.cfg")
    desktop.key("alt+o", to=MAIN)
    desktop.key("F1", to=SETTINGS)
    desktop.wait_window(HELP_VIEWER)
    desktop.key("Escape")
    desktop.wait_gone(HELP_VIEWER)
    expect("open after Esc in help", desktop.roles(), sorted([MAIN, SETTINGS]))

    desktop.key("F1", to=SETTINGS)
    help_window = desktop.wait_window(HELP_VIEWER)
    settings = desktop.activate(SETTINGS)
    expect("help covers the dialog",
           overlap(desktop.geometry(help_window), desktop.geometry(settings)), False)
    # OK, Cancel and Help come first in the tab order, then the number of B channels.
    desktop.key("Tab", "Tab", "Tab", "ctrl+a")
    desktop.type("6")
    desktop.key("Return")
    desktop.wait_gone(SETTINGS)
    expect("open after the dialog", desktop.roles(), sorted([MAIN, HELP_VIEWER]))

    desktop.activate(MAIN)
    desktop.key("alt+s")
    wait_until("the save", lambda: value(desktop.config_file, "System", "NumChannel") == "6")
    desktop.activate(HELP_VIEWER)
    desktop.key("Escape")
    desktop.wait_gone(HELP_VIEWER)
    desktop.leave()


def flow_help_from_the_main_window_stays_on_a_small_screen(desktop):
    desktop.start_editor("three_partners.cfg")
    desktop.key("F1", to=MAIN)
    viewer = desktop.wait_window(HELP_VIEWER)
    x, y, width, height = desktop.geometry(viewer)
    left, right, top, bottom = map(int, re.findall(r"\d+", desktop._run(
        ["xprop", "-id", viewer.id, "_NET_FRAME_EXTENTS"]).split("=")[1]))
    screen_width, screen_height = desktop.screen
    expect("help frame on the screen",
           (x - left >= 0, y - top >= 0, x + width + right <= screen_width,
            y + height + bottom <= screen_height), (True, True, True, True))
    desktop.key("Escape")
    desktop.wait_gone(HELP_VIEWER)
    desktop.leave()


flow_help_from_the_main_window_stays_on_a_small_screen.screen = (1280, 800)


if __name__ == "__main__":
    raise SystemExit(main(globals()))
