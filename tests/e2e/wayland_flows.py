#!/usr/bin/env python3
"""The editor on Wayland: a headless compositor (weston) instead of the X server, the editor on
Qt's Wayland platform, driven through AT-SPI, as no input tool reaches a Wayland window. Skips,
saying why, where weston or Qt's Wayland platform cannot start. Runs itself under a session bus
of its own (see atspi.py)."""

from atspi import rerun_where_atspi_works

if __name__ == "__main__":
    rerun_where_atspi_works()

import os  # noqa: E402
import shutil  # noqa: E402
import time  # noqa: E402
from pathlib import Path  # noqa: E402

from atspi import act, atspi, editor_application, find, start_with_accessibility  # noqa: E402
from e2e import Skip, expect, main, partners, wait_until  # noqa: E402

SOCKET = "ndiscfg-wayland"
# Where the compositor shows it has started; a headless one needs a few seconds at most.
COMPOSITOR_START = 20
QT_WAYLAND_PLUGINS = [Path("/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms"),
                      Path("/usr/lib/qt6/plugins/platforms")]


def start_compositor(desktop):
    if not shutil.which("weston"):
        raise Skip("weston is not installed (scripts/setup installs it)")
    if not any(folder.glob("libqwayland*.so") for folder in QT_WAYLAND_PLUGINS):
        raise Skip("Qt's Wayland platform is not installed (qt6-wayland; scripts/setup)")
    weston = desktop._spawn(["weston", "--backend=headless-backend.so", f"--socket={SOCKET}",
                             "--idle-time=0", "--no-config"], "weston.log")
    socket = desktop.runtime / SOCKET
    deadline = time.monotonic() + COMPOSITOR_START
    while not socket.exists():
        if weston.poll() is not None or time.monotonic() > deadline:
            log = (desktop.root / "weston.log").read_text(errors="replace")
            raise Skip(f"weston cannot start here:\n{log[-2000:]}")
        time.sleep(0.1)


def window_with(desktop, role_name, name):
    """The editor's window holding an object of this role and name, once it is there."""
    def found():
        for window in editor_application(desktop):
            if window is not None and find(window, role_name, name):
                return window
        return None
    return wait_until(f"a window with {role_name} {name!r}", found)


def enabled(accessible):
    return accessible.getState().contains(atspi().STATE_ENABLED)


def flow_delete_a_partner_and_save_on_wayland(desktop):
    start_compositor(desktop)
    start_with_accessibility(desktop, wait=False, environment={
        "QT_QPA_PLATFORM": "wayland",
        "WAYLAND_DISPLAY": SOCKET,
        # Mesa's driver, which Qt's Wayland platform loads, has no frame pointers: the leak
        # checker of the sanitizer build needs the slow unwinder to see its leaks as Mesa's.
        "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":fast_unwind_on_malloc=0",
    })
    main_window = window_with(desktop, "list", "List of communication partners")
    expect("the editor's windows on the X server", desktop.windows(), [])
    partner_list = find(main_window, "list", "List of communication partners")
    act(find(partner_list, "list item", "Bravo"), "Toggle")
    delete = find(main_window, "push button", "Delete")
    wait_until("Delete to be enabled by the selection", lambda: enabled(delete))
    act(delete, "Press")
    question = window_with(desktop, "push button", "Yes")
    act(find(question, "push button", "Yes"), "Press")
    act(find(main_window, "push button", "Save settings"), "Press")
    wait_until("the save", lambda: partners(desktop.config_file) == ["Alpha", "Charlie"])
    # Saved, so OK leaves without a question.
    act(find(main_window, "push button", "OK"), "Press")
    expect("exit status", desktop.wait_exit(), 0)


if __name__ == "__main__":
    raise SystemExit(main(globals()))
