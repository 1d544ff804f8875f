#!/usr/bin/env python3
"""The editor in the desktop's colours: the colour scheme of the desktop's platform theme (qt6ct
here) where it sets one, the program's light grey where it sets none."""

import struct
import zlib
from pathlib import Path

from e2e import MAIN, Skip, expect, main

DARK_SCHEME = Path("/usr/share/qt6ct/colors/darker.conf")
DARK_WINDOW = (0x22, 0x20, 0x20)  # the scheme's window colour
GREY = (192, 192, 192)


def pixel(png_path, x, y):
    """One pixel of a window's picture as the flows take it (8-bit RGB rows, no filter)."""
    data = Path(png_path).read_bytes()
    width = struct.unpack(">I", data[16:20])[0]
    rows, at = b"", 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            rows += data[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(rows)
    start = y * (1 + 3 * width) + 1 + 3 * x
    return tuple(raw[start:start + 3])


def background(desktop, name):
    """The colour of the main window's empty top left corner."""
    path = desktop.root / f"{name}.png"
    desktop.screenshot(desktop.wait_window(MAIN), path)
    return pixel(path, 3, 3)


def flow_a_dark_colour_scheme_is_followed_and_grey_is_kept_without_one(desktop):
    if not DARK_SCHEME.exists():
        raise Skip("qt6ct is not installed (scripts/setup installs it)")
    settings = desktop.home / ".config" / "qt6ct"
    settings.mkdir(parents=True)
    (settings / "qt6ct.conf").write_text(
        f"[Appearance]\ncolor_scheme_path={DARK_SCHEME}\ncustom_palette=true\n")
    desktop.start_editor("three_partners.cfg", environment={"QT_QPA_PLATFORMTHEME": "qt6ct"})
    expect("window colour in the dark scheme", background(desktop, "dark"), DARK_WINDOW)
    desktop.leave()

    desktop.start_editor("three_partners.cfg")
    expect("window colour without a scheme", background(desktop, "grey"), GREY)
    desktop.leave()


if __name__ == "__main__":
    raise SystemExit(main(globals()))
