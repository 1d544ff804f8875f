#!/usr/bin/env python3
"""The installed editor, run as an ordinary user on root's driver file, saves it with
administrator rights through the real pkexec and polkitd.

Each flow gets a system bus and a polkitd of its own, in a mount namespace of its own (so the
machine's /run/dbus, polkit rules and user list are never touched): the installed polkit action
is added to the machine's actions, a rules file made for the flow grants it to (or withholds it
from) a test user that exists only inside the namespace, and the editor runs as that user on a
display of its own (tests/e2e). It needs root, to start the daemons and to be root's file's
owner; without root, or where the namespace or polkitd cannot be had, a flow says why and is
skipped.

NDISCFG_EDITOR names the installed editor (PREFIX/bin/ndiscfg); the action is read from the
same PREFIX.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from e2e import (EDITOR, MAIN, SKIP, TIMEOUT, Skip, _die_with_parent, expect,  # noqa: E402
                 fixture, main, message, partners, wait_until)

PREFIX = EDITOR.parent.parent
POLICY = PREFIX / "share/polkit-1/actions/org.ndiscfg.editor.policy"
ACTION = "org.ndiscfg.editor.save-system-file"
POLKITD = Path("/usr/lib/polkit-1/polkitd")
# The test user, known only inside the namespace.
USER, UID, GID = "ndiscfg-flow", 61234, 61234
INSIDE = "NDISCFG_POLKIT_NAMESPACE"

RULES = """polkit.addRule(function(action, subject) {
    if (action.id == "%s" && subject.user == "%s") {
        return polkit.Result.%s;
    }
});
"""


def run(*argv):
    subprocess.run(argv, check=True, capture_output=True, timeout=TIMEOUT)


class PolkitWorld:
    """Inside the namespace: a tmpfs at /run/dbus, the polkit folders and the user list replaced
    by scratch copies. Started for a flow: the system bus and polkitd, with the flow's rules."""

    def __init__(self):
        self.root = Path(tempfile.mkdtemp(prefix="ndiscfg-polkit-"))
        actions, self.rules, empty = (self.root / name for name in ("actions", "rules", "empty"))
        shutil.copytree("/usr/share/polkit-1/actions", actions)
        shutil.copy(POLICY, actions)
        self.rules.mkdir()
        empty.mkdir()
        for table, line in (("passwd", f"{USER}:x:{UID}:{GID}::/nonexistent:/bin/sh\n"),
                            ("group", f"{USER}:x:{GID}:\n")):
            copy = self.root / table
            copy.write_text(Path("/etc", table).read_text() + line)
            copy.chmod(0o644)
        run("mount", "-t", "tmpfs", "tmpfs", "/run/dbus")
        for source, target in ((actions, "/usr/share/polkit-1/actions"),
                               (self.rules, "/etc/polkit-1/rules.d"),
                               (empty, "/usr/share/polkit-1/rules.d"),
                               (self.root / "passwd", "/etc/passwd"),
                               (self.root / "group", "/etc/group")):
            run("mount", "--bind", str(source), target)
        self.daemons = []

    def start(self, result):
        """The bus and polkitd, with a rule that answers `result` (YES or NO) for the action."""
        (self.rules / "50-ndiscfg-flow.rules").write_text(RULES % (ACTION, USER, result))
        self._spawn(["dbus-daemon", "--system", "--nofork", "--nopidfile"], "dbus.log")
        wait_until("the system bus", lambda: Path("/run/dbus/system_bus_socket").exists())
        polkitd = self._spawn([str(POLKITD), "--no-debug"], "polkitd.log")
        deadline = time.monotonic() + TIMEOUT
        while not self._polkit_on_bus():
            if polkitd.poll() is not None or time.monotonic() > deadline:
                log = (self.root / "polkitd.log").read_text(errors="replace")
                raise Skip(f"polkitd did not start (status {polkitd.poll()}):\n{log}")
            time.sleep(0.1)

    def _spawn(self, argv, log):
        with open(self.root / log, "wb") as out:
            process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=out,
                                       stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)
        self.daemons.append(process)
        return process

    @staticmethod
    def _polkit_on_bus():
        done = subprocess.run(["dbus-send", "--system", "--print-reply",
                               "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus.NameHasOwner",
                               "string:org.freedesktop.PolicyKit1"],
                              capture_output=True, text=True, timeout=TIMEOUT)
        return "boolean true" in done.stdout

    def stop(self):
        for process in reversed(self.daemons):
            process.terminate()
            process.wait(timeout=TIMEOUT)
        self.daemons = []
        Path("/run/dbus/system_bus_socket").unlink(missing_ok=True)


WORLD = None


def with_polkit(result):
    """A flow run with polkitd answering `result` for the test user."""
    def wrap(flow):
        def flow_with_polkit(desktop):
            WORLD.start(result)
            try:
                flow(desktop)
            finally:
                WORLD.stop()
        return flow_with_polkit
    return wrap


def start_as_user(desktop):
    """Root's driver file (root:root 0644 in a folder of root's) and the installed editor on it
    as the test user, in a home and runtime folder of that user's. Returns the file."""
    desktop.root.chmod(0o711)
    for folder in (desktop.home, desktop.runtime, desktop.files):
        os.chown(folder, UID, GID)
    system = desktop.root / "etc-ndis"
    system.mkdir(mode=0o755)
    path = system / "ndis.cfg"
    shutil.copyfile(fixture("three_partners.cfg"), path)
    path.chmod(0o644)
    desktop.editor = desktop._spawn([str(EDITOR), "-NOBOOT", f"-d{system}/"], "editor.log",
                                    user=UID, group=GID, extra_groups=[])
    desktop.wait_window(MAIN)
    return path


def delete_and_save(desktop, partner):
    desktop.key("Tab", "Tab", "Tab", to=MAIN)
    desktop.type(partner)
    desktop.key("alt+d")
    desktop.key("alt+y", to=message("TextDeletePartnerQuestion"))
    desktop.key("alt+s", to=MAIN)
    desktop.key("alt+y", to=message("TextAdminSaveQuestion"))


@with_polkit("YES")
def flow_granted_save_changes_root_file_and_keeps_its_attributes(desktop):
    path = start_as_user(desktop)
    delete_and_save(desktop, "Bravo")
    wait_until("the save", lambda: partners(path) == ["Alpha", "Charlie"])
    status = path.stat()
    expect("owner and group", (status.st_uid, status.st_gid), (0, 0))
    expect("mode", oct(status.st_mode & 0o7777), "0o644")
    expect("folder", sorted(name.name for name in path.parent.iterdir()), ["ndis.cfg"])
    # The editor knows the file the helper put in place: the next save asks nothing else.
    delete_and_save(desktop, "Charlie")
    wait_until("the second save", lambda: partners(path) == ["Alpha"])
    # A normal save: Changed is NO, so nothing is asked on leaving.
    desktop.leave()


@with_polkit("NO")
def flow_refused_save_leaves_root_file_and_keeps_the_changes(desktop):
    path = start_as_user(desktop)
    delete_and_save(desktop, "Bravo")
    desktop.key("Return", to=message("TextAdminSaveNotAuthorised"))
    expect("file", path.read_bytes(), fixture("three_partners.cfg").read_bytes())
    # The editor still holds the deletion: leaving asks to save it.
    desktop.key("Escape", to=MAIN)
    desktop.key("alt+n", to=message("TextSaveQuestion"))
    expect("exit status", desktop.wait_exit(), 0)


def enter_namespace():
    """Runs this script again in a mount namespace of its own; its exit status."""
    if os.geteuid() != 0:
        print("skipped: starting a system bus and polkitd of the flow's own needs root")
        return SKIP
    for program in ("unshare", "dbus-daemon", "dbus-send", "pkexec", str(POLKITD)):
        if not shutil.which(program):
            print(f"skipped: {program} is not installed (scripts/setup installs it)")
            return SKIP
    probe = subprocess.run(["unshare", "--mount", "true"], capture_output=True, text=True)
    if probe.returncode != 0:
        print(f"skipped: no mount namespace can be made here: {probe.stderr.strip()}")
        return SKIP
    return subprocess.run(["unshare", "--mount", "--propagation", "private", sys.executable,
                           *sys.argv], env=dict(os.environ, **{INSIDE: "1"})).returncode


if __name__ == "__main__":
    if os.environ.get(INSIDE) != "1":
        raise SystemExit(enter_namespace())
    try:
        WORLD = PolkitWorld()
    except subprocess.CalledProcessError as error:
        print(f"skipped: {' '.join(error.cmd)} failed: {error.stderr.decode(errors='replace')}")
        raise SystemExit(SKIP)
    raise SystemExit(main(globals()))
