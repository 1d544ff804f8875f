"""Runs the collection as an administrator does: ansible-playbook against an inventory of three
hosts on the local connection, each with a configuration folder of its own, the collection found
through ANSIBLE_COLLECTIONS_PATH and ndiscfg-cli on the PATH.

A flow script defines functions named flow_<what>, each taking a fresh Fleet; `main()` runs the
ones named on the command line (all without arguments). A failing flow prints what ansible said.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import traceback
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE_DIR = Path(os.environ.get("NDISCFG_SOURCE_DIR", HERE.parent.parent))
CLI = Path(os.environ.get("NDISCFG_CLI", SOURCE_DIR / "build" / "bin" / "ndiscfg-cli"))
COLLECTIONS = SOURCE_DIR / "contrib" / "ansible"
PLAYBOOKS = HERE / "playbooks"
EXAMPLE = SOURCE_DIR / "examples" / "ndis.cfg"
HOSTS = ("bremen", "kiel", "rostock")  # none with the example's own PPP ID


SKIP = 77  # ctest's SKIP_RETURN_CODE for these flows


class FlowError(AssertionError):
    pass


class Skip(Exception):
    pass


def expect(what, got, wanted):
    if got != wanted:
        raise FlowError(f"{what}: got {got!r}, wanted {wanted!r}")


def file_state(path):
    """What a save would alter: the bytes, the inode and the modification time."""
    status = os.stat(path)
    return path.read_bytes(), status.st_ino, status.st_mtime_ns


class Run:
    """One ansible run: its exit status, what it printed, and the result of every task on every
    host as the modules returned it."""

    def __init__(self, completed, results):
        self.returncode = completed.returncode
        self.stdout = completed.stdout
        self.stderr = completed.stderr
        self.tasks = json.loads(results.read_text()) if results.exists() else {}
        results.unlink(missing_ok=True)

    def results(self, task):
        """{host: result} of the task named `task`."""
        if task not in self.tasks:
            raise FlowError(f"no task {task!r} ran; ran {sorted(self.tasks)}\n{self.stdout}")
        return self.tasks[task]

    def changed(self, task):
        return {host: bool(result.get("changed")) for host, result in self.results(task).items()}

    def failed(self, task):
        return {host: bool(result.get("failed")) for host, result in self.results(task).items()}


class Fleet:
    """Three hosts, each with a copy of the example configuration in a folder of its own."""

    def __init__(self, name):
        self.scratch = Path(tempfile.mkdtemp(prefix=f"ndiscfg-ansible-{name}-"))
        self.home = self.scratch / "home"
        runtime = self.scratch / "runtime"
        for folder in (self.home, runtime):
            folder.mkdir(mode=0o700)
        self.files = {}
        self.locked = []
        for host in HOSTS:
            folder = self.scratch / "hosts" / host
            folder.mkdir(parents=True)
            self.files[host] = folder / "ndis.cfg"
            shutil.copyfile(EXAMPLE, self.files[host])
        self.inventory = self.scratch / "inventory.json"
        self.inventory.write_text(json.dumps({"offices": {
            "hosts": {host: {"ndis_cfg": str(path)} for host, path in self.files.items()},
            "vars": {"ansible_connection": "local", "ansible_python_interpreter": "auto_silent"},
        }}))
        self.environment = {
            "PATH": f"{CLI.parent}{os.pathsep}{os.environ.get('PATH', '/usr/bin:/bin')}",
            "HOME": str(self.home),
            "XDG_RUNTIME_DIR": str(runtime),
            "NDISCFG_TEST": "1",
            "PYTHONDONTWRITEBYTECODE": "1",
            "LANG": "C.UTF-8",
            "ANSIBLE_COLLECTIONS_PATH": str(COLLECTIONS),
            "ANSIBLE_LOCAL_TEMP": str(self.scratch / "ansible-local"),
            "ANSIBLE_REMOTE_TEMP": str(self.scratch / "ansible-remote"),
            "ANSIBLE_NOCOLOR": "1",
            "ANSIBLE_RETRY_FILES_ENABLED": "0",
            "ANSIBLE_CONFIG": str(self.scratch / "ansible.cfg"),  # none: the defaults hold
            "ANSIBLE_CALLBACK_PLUGINS": str(HERE / "callback_plugins"),
            "ANSIBLE_CALLBACKS_ENABLED": "record_results",
            "ANSIBLE_LOAD_CALLBACK_PLUGINS": "1",
            "NDISCFG_ANSIBLE_RESULTS": str(self.scratch / "results.json"),
        }
        # The sanitizer build's settings reach the program.
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                self.environment[name] = os.environ[name]

    def playbook(self, name, *options, extra=None):
        """Runs playbooks/`name` against the three hosts with the command line options and the
        extra variables `extra` given."""
        command = ["ansible-playbook", "-i", str(self.inventory), str(PLAYBOOKS / name), *options]
        if extra:
            command += ["-e", json.dumps(extra)]
        return self._run(command, timeout=240)

    def _run(self, command, timeout):
        completed = subprocess.run(command, env=self.environment, cwd=self.scratch, text=True,
                                   capture_output=True, timeout=timeout)
        self.last = completed
        return Run(completed, Path(self.environment["NDISCFG_ANSIBLE_RESULTS"]))

    def module(self, name, arguments, *options):
        """Runs the collection's module `name` once on this machine, as `ansible -m` does, and
        gives its result."""
        command = ["ansible", "localhost", "-m", f"ndiscfg.ndis.{name}",
                   "-a", json.dumps(arguments), *options]
        run = self._run(command, timeout=120)
        (hosts,) = run.tasks.values()
        return hosts["localhost"], run

    def cli(self, *words, stdin=None):
        return subprocess.run([str(CLI), *words], input=stdin, capture_output=True, text=True,
                              env=self.environment, timeout=60)

    def export(self, host, *options):
        return self.cli_export(self.files[host], *options)

    def cli_export(self, path, *options):
        completed = self.cli("export", str(path), *options)
        expect(f"export of {path}: exit status ({completed.stderr})", completed.returncode, 0)
        return json.loads(completed.stdout)

    def states(self):
        return {host: file_state(path) for host, path in self.files.items()}

    def remove(self):
        for folder in self.locked:
            unlock(folder)
        shutil.rmtree(self.scratch, ignore_errors=True)

    def lock(self, folder):
        """Makes `folder` refuse new files, as a read-only or full medium does: immutable for
        root, without write permission for others. Skips the flow where neither holds."""
        if os.geteuid() == 0:
            subprocess.run(["chattr", "+i", str(folder)], capture_output=True)
        else:
            folder.chmod(0o555)
        self.locked.append(folder)
        try:
            (folder / "probe").touch()
        except OSError:
            return
        raise Skip(f"{folder} cannot be made to refuse new files here")

    def evidence(self):
        last = getattr(self, "last", None)
        if last is None:
            return "no playbook ran"
        return f"last run: {' '.join(last.args)}\nstdout:\n{last.stdout}\nstderr:\n{last.stderr}"


def unlock(folder):
    if os.geteuid() == 0:
        subprocess.run(["chattr", "-i", str(folder)], capture_output=True)
    folder.chmod(0o755)


def named(records, name):
    matches = [record for record in records if record["name"] == name]
    if len(matches) != 1:
        raise FlowError(f"{len(matches)} records named {name!r} in {[r['name'] for r in records]}")
    return matches[0]


def main(flows):
    """Runs the flow_* functions of `flows` (a script's globals()) named on the command line, or
    all of them, each on a fresh Fleet. Exit status 0 passed, 1 failed, 77 skipped."""
    chosen = sys.argv[1:] or sorted(name for name in flows if name.startswith("flow_"))
    failed = []
    for name in chosen:
        if name not in flows:
            print(f"no flow {name}", file=sys.stderr)
            return 2
        fleet = Fleet(name)
        try:
            flows[name](fleet)
            fleet.remove()
        except Skip as reason:
            fleet.remove()
            print(f"SKIP {name}: {reason}")
            return SKIP
        except Exception:
            traceback.print_exc()
            print(f"{fleet.evidence()}\nfiles kept in {fleet.scratch}", file=sys.stderr)
            failed.append(name)
        print(f"{'FAIL' if name in failed else 'ok  '} {name}")
    return 1 if failed else 0
