"""The editor's windows through AT-SPI, the desktop's accessibility interface, as a screen
reader or a test tool without a keyboard reaches them.

A flow script that uses it calls `rerun_where_atspi_works()` first thing: the script then runs
again under a session bus of its own (dbus-run-session), on which the editor, started by
`start_with_accessibility`, offers its windows to the accessibility registry. The AT-SPI bindings
come with the system's Python, which the script switches to when the one it was started with has
none.
"""

import os
import shutil
import sys

from e2e import Skip, wait_until

SYSTEM_PYTHON = "/usr/bin/python3"
ON_OWN_BUS = "NDISCFG_A11Y_BUS"


def rerun_where_atspi_works():
    try:
        import pyatspi  # noqa: F401  (only whether it can be imported)
        python = sys.executable
    except ImportError:
        python = SYSTEM_PYTHON
    if os.environ.get(ON_OWN_BUS) and python == sys.executable:
        return
    if not shutil.which("dbus-run-session") or not os.path.exists(python):
        print("SKIP: dbus-run-session or the system's Python is missing "
              "(scripts/setup installs them)")
        raise SystemExit(77)
    os.environ[ON_OWN_BUS] = "1"
    os.execvp("dbus-run-session", ["dbus-run-session", "--", python, *sys.argv])


def atspi():
    try:
        import pyatspi
    except ImportError:
        raise Skip("python3-pyatspi is not installed (scripts/setup installs it)") from None
    return pyatspi


def start_with_accessibility(desktop, fixture_file="three_partners.cfg", args=("-NOBOOT",),
                             environment=None, wait=True):
    """Starts the editor with its accessibility bridge on the flow's own session bus."""
    atspi()  # the registry is up before the editor looks for it
    bus = os.environ.get("DBUS_SESSION_BUS_ADDRESS")
    if not bus:
        raise Skip("no session bus: run the script itself, it starts one")
    from e2e import MAIN
    desktop.start_editor(fixture_file, args=args, wait=MAIN if wait else None, environment={
        "DBUS_SESSION_BUS_ADDRESS": bus,
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        **(environment or {}),
    })


def editor_application(desktop):
    """The editor's application object in the accessibility tree, once it is there."""
    def found():
        for application in atspi().Registry.getDesktop(0):
            if application is not None and application.get_process_id() == desktop.editor.pid:
                return application
        return None
    return wait_until("the editor in the accessibility tree", found)


def active_window(desktop):
    pyatspi = atspi()
    for window in editor_application(desktop):
        if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
            return window
    return None


def walk(accessible, inside_combo=False):
    """(accessible, inside a drop-down box) for every showing object below `accessible`."""
    pyatspi = atspi()
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        yield child, inside_combo
        yield from walk(child, inside_combo or child.getRole() == pyatspi.ROLE_COMBO_BOX)


def find(accessible, role_name, name):
    """The first showing object below `accessible` of this role ("push button") and name."""
    return next((child for child, _ in walk(accessible)
                 if child.getRoleName() == role_name and child.name == name), None)


def act(accessible, action):
    """Does the object's action of that name ("Press", "Toggle")."""
    actions = accessible.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    if action not in names:
        from e2e import FlowError
        raise FlowError(f"{accessible.getRoleName()} {accessible.name!r} offers {names}, "
                        f"not {action}")
    actions.doAction(names.index(action))
