#!/usr/bin/env python3
"""The editor on Wayland: a compositor (weston) instead of the X server, the editor on Qt's
Wayland platform, driven through AT-SPI, as no input tool reaches a Wayland window. Skips, saying
why, where weston or Qt's Wayland platform cannot start. Runs itself under a session bus of its
own (see atspi.py).

Weston's headless back end offers no input seat. On it, Qt 6.4 ends the editor with SIGSEGV as
soon as an empty edit field that has the focus draws its cursor (the partner dialog opened for a
new partner): its Wayland input context asks the missing seat for its text input
(QWaylandInputContext::textInput(), which later Qt versions check). Qt sets that context up
while the application object is made, before the program could ask for a seat, and only a
Wayland connection of the program's own made before Qt's could find out; for a compositor no one
can type on, the program leaves it at QT_IM_MODULE=none (README), which avoids the crash. The
flows that type run on weston's X11 back end inside the flow's X server instead, which has a
seat: the keys go to the X server, and weston hands them to the editor."""

from atspi import rerun_where_atspi_works

if __name__ == "__main__":
    rerun_where_atspi_works()

import os  # noqa: E402
import re  # noqa: E402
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


def start_compositor(desktop, backend=("--backend=headless-backend.so",)):
    if not shutil.which("weston"):
        raise Skip("weston is not installed (scripts/setup installs it)")
    if not any(folder.glob("libqwayland*.so") for folder in QT_WAYLAND_PLUGINS):
        raise Skip("Qt's Wayland platform is not installed (qt6-wayland; scripts/setup)")
    weston = desktop._spawn(["weston", *backend, f"--socket={SOCKET}", "--idle-time=0",
                             "--no-config"], "weston.log")
    socket = desktop.runtime / SOCKET
    deadline = time.monotonic() + COMPOSITOR_START
    while not socket.exists():
        if weston.poll() is not None or time.monotonic() > deadline:
            log = (desktop.root / "weston.log").read_text(errors="replace")
            raise Skip(f"weston cannot start here:\n{log[-2000:]}")
        time.sleep(0.1)


def start_compositor_with_a_seat(desktop):
    """Weston in a window of the flow's X server, whose keyboard and pointer are its seat; the
    window gets the X keyboard, so that typed keys reach the editor."""
    start_compositor(desktop, ("--backend=x11-backend.so", "--use-pixman",
                               f"--width={desktop.screen[0]}", f"--height={desktop.screen[1]}"))
    log = desktop.root / "weston.log"
    window = wait_until("weston's window on the X server",
                        lambda: re.search(r"window id (\d+)", log.read_text(errors="replace")))
    desktop._run(["xdotool", "windowactivate", "--sync", window.group(1)])


def start_editor_on_wayland(desktop):
    start_with_accessibility(desktop, wait=False, environment={
        "QT_QPA_PLATFORM": "wayland",
        "WAYLAND_DISPLAY": SOCKET,
        # Mesa's driver, which Qt's Wayland platform loads, has no frame pointers: the leak
        # checker of the sanitizer build needs the slow unwinder to see its leaks as Mesa's.
        "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":fast_unwind_on_malloc=0",
    })
    return window_with(desktop, "list", "List of communication partners")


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
    main_window = start_editor_on_wayland(desktop)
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


def flow_a_name_typed_into_the_partner_dialog_on_wayland(desktop):
    start_compositor_with_a_seat(desktop)
    main_window = start_editor_on_wayland(desktop)
    act(find(main_window, "push button", "New"), "Press")
    partner = window_with(desktop, "text", "Partner name:")
    desktop.type("Delta")
    name = find(partner, "text", "Partner name:")
    wait_until("the typed name in the field", lambda: name.queryText().getText(0, -1) == "Delta")
    act(find(partner, "push button", "Cancel"), "Press")
    # Nothing was changed, so OK leaves without a question.
    act(find(main_window, "push button", "OK"), "Press")
    expect("exit status", desktop.wait_exit(), 0)


if __name__ == "__main__":
    raise SystemExit(main(globals()))
