#!/usr/bin/env python3
"""The editor in the desktop's colours: the colour scheme of the desktop's platform theme (qt6ct
here) where it sets one, the program's light grey where it sets none; and the focus in a list
seen in both."""

import struct
import zlib
from pathlib import Path

from e2e import MAIN, FlowError, Skip, Templates, dialog, expect, main, wait_until

DARK_SCHEME = Path("/usr/share/qt6ct/colors/darker.conf")
DARK_WINDOW = (0x22, 0x20, 0x20)  # the scheme's window colour
GREY = (192, 192, 192)


class Picture:
    """A window's picture as the flows take it (8-bit RGB rows, no filter)."""

    def __init__(self, png_path):
        data = Path(png_path).read_bytes()
        self.width = struct.unpack(">I", data[16:20])[0]
        rows, at = b"", 8
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            if kind == b"IDAT":
                rows += data[at + 8:at + 8 + length]
            at += 12 + length
        self.raw = zlib.decompress(rows)

    def pixel(self, x, y):
        start = y * (1 + 3 * self.width) + 1 + 3 * x
        return tuple(self.raw[start:start + 3])


def pixel(png_path, x, y):
    return Picture(png_path).pixel(x, y)


def luminance(colour):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def background(desktop, name):
    """The colour of the main window's empty top left corner."""
    path = desktop.root / f"{name}.png"
    desktop.screenshot(desktop.wait_window(MAIN), path)
    return pixel(path, 3, 3)


def flow_a_dark_colour_scheme_is_followed_and_grey_is_kept_without_one(desktop):
    desktop.start_editor("three_partners.cfg", environment=use_dark_scheme(desktop))
    expect("window colour in the dark scheme", background(desktop, "dark"), DARK_WINDOW)
    desktop.leave()

    desktop.start_editor("three_partners.cfg")
    expect("window colour without a scheme", background(desktop, "grey"), GREY)
    desktop.leave()


def use_dark_scheme(desktop):
    if not DARK_SCHEME.exists():
        raise Skip("qt6ct is not installed (scripts/setup installs it)")
    settings = desktop.home / ".config" / "qt6ct"
    settings.mkdir(parents=True, exist_ok=True)
    (settings / "qt6ct.conf").write_text(
        f"[Appearance]\ncolor_scheme_path={DARK_SCHEME}\ncustom_palette=true\n")
    return {"QT_QPA_PLATFORMTHEME": "qt6ct"}


def changed_pixels(before, after, box):
    x0, y0, width, height = box
    return {(x, y): before.pixel(x, y) for y in range(y0, y0 + height)
            for x in range(x0, x0 + width) if before.pixel(x, y) != after.pixel(x, y)}


def expect_focus_frame(changed, after, scheme):
    """The pixels Tab changed in the list form a frame round one row, none inside it, each
    at least 3:1 against what it covers."""
    if not changed:
        raise FlowError(f"{scheme}: Tab into the list changed nothing in it")
    xs = [x for x, _ in changed]
    ys = [y for _, y in changed]
    left, right, top, bottom = min(xs), max(xs), min(ys), max(ys)
    inside = [(x, y) for x, y in changed if left < x < right and top < y < bottom]
    if inside:
        raise FlowError(f"{scheme}: {len(inside)} pixels changed inside the focused row, as a "
                        f"selection would, such as {inside[:5]}")
    weak = [(x, y) for (x, y), was in changed.items() if contrast(was, after.pixel(x, y)) < 3]
    if weak:
        raise FlowError(f"{scheme}: {len(weak)} of {len(changed)} frame pixels under 3:1 "
                        f"against the list, such as {weak[:5]}")
    # Dotted: about every other pixel of the frame's outline.
    outline = 2 * (right - left + bottom - top)
    if len(changed) < outline / 3:
        raise FlowError(f"{scheme}: {len(changed)} frame pixels on an outline of {outline}")


def flow_focus_in_the_partner_list_is_a_clear_frame_and_enter_still_means_ok(desktop):
    for scheme, environment in (("grey", None), ("dark", use_dark_scheme(desktop))):
        desktop.start_editor("three_partners.cfg", environment=environment)
        saved = desktop.config_file.read_bytes()
        window = desktop.wait_window(MAIN)
        list_box = Templates.get().box(MAIN, "MainPartnerList", desktop.size(window))
        desktop.screenshot(window, desktop.root / f"{scheme}-before.png")
        before = Picture(desktop.root / f"{scheme}-before.png")
        desktop.key("Tab", "Tab", "Tab", to=MAIN)  # past Cancel and Help into the list

        def focused():
            desktop.screenshot(window, desktop.root / f"{scheme}-focus.png")
            after = Picture(desktop.root / f"{scheme}-focus.png")
            changed = changed_pixels(before, after, list_box)
            return (changed, after) if changed else None
        changed, after = wait_until("the focus frame in the list", focused)
        expect_focus_frame(changed, after, scheme)
        # Nothing is selected, so Enter is OK: the unchanged file is left as it was.
        desktop.key("Return", to=MAIN)
        expect(f"{scheme}: exit status after Enter", desktop.wait_exit(), 0)
        expect(f"{scheme}: the file after Enter", desktop.config_file.read_bytes(), saved)


def inside(frame, screen):
    x, y, width, height = frame
    return x >= 0 and y >= 0 and x + width <= screen[0] and y + height <= screen[1]


def flow_at_twice_the_size_on_a_small_screen_the_partner_dialog_is_whole(desktop):
    desktop.start_editor("three_partners.cfg", environment={"QT_SCALE_FACTOR": "2"})
    desktop.key("alt+n", to=MAIN)
    partner = desktop.wait_window(dialog("TemplatePartner"))
    wait_until("the partner dialog with its frame inside the screen",
               lambda: inside(desktop.frame(partner), desktop.screen))
    desktop.screenshot(partner, desktop.root / "partner-2x.png")
    desktop.type("Delta")  # the dialog still works as it did
    desktop.key("Escape", to=dialog("TemplatePartner"))
    desktop.leave()


flow_at_twice_the_size_on_a_small_screen_the_partner_dialog_is_whole.screen = (1280, 800)


if __name__ == "__main__":
    raise SystemExit(main(globals()))
