"""Drives the built editor on a display of its own, as a user would, and checks what a user sees.

A flow script defines functions named flow_<what>; each is one test. `main()` runs the ones named
on the command line (all without arguments), each on a fresh desktop: its own X server (Xvfb), a
window manager (openbox), a scratch HOME and runtime directory, and an editor started with
-NOBOOT on a copy of a fixture. Everything started is ended again, also when a flow fails; a
failing flow leaves pictures of the open windows and the editor's output in its artifact folder.

Windows are known by their role, which the editor sets from the window's object name:
dialog("TemplateMain") (also MAIN) for a template dialog, message("TextCannotOpen") for the
message box showing that string, FILE_DIALOG and HELP_VIEWER.
"""

import ctypes
import json
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE_DIR = Path(os.environ.get("NDISCFG_SOURCE_DIR", HERE.parent.parent))
EDITOR = Path(os.environ.get("NDISCFG_EDITOR", SOURCE_DIR / "build" / "bin" / "ndiscfg"))
FIXTURES = HERE / "fixtures"
# The stand-in for the system's CAPI library (tests/capi_fixture), for flows that need controllers.
CAPI_FIXTURE = Path(os.environ.get("NDISCFG_CAPI_FIXTURE",
                                   SOURCE_DIR / "build" / "lib" / "libcapi_fixture.so"))
# The library that fails one file call of the editor's (tests/fault_injection), preloaded with
# environment={"LD_PRELOAD": str(FAULTS_LIBRARY), "NDISCFG_FAULT": "fsetxattr 1 EIO"}.
FAULTS_LIBRARY = Path(os.environ.get("NDISCFG_FAULTS_LIBRARY",
                                     SOURCE_DIR / "build" / "lib" / "libndiscfg_faults.so"))

RESOURCES = SOURCE_DIR / "src" / "resources"
# Written by the build (tests/e2e/template_positions.cpp) from the templates themselves.
POSITIONS = Path(os.environ.get("NDISCFG_E2E_TEMPLATES",
                                SOURCE_DIR / "build" / "tests" / "e2e" / "template_positions.json"))


def _names(header):
    """The named numbers of an enum header: {"TextCannotOpen": 57505, ...}."""
    text = (RESOURCES / header).read_text()
    return {name: int(number) for name, number in re.findall(r"\b(\w+)\s*=\s*(\d+)\b", text)}


STRINGS = _names("string_ids.h")
TEMPLATES = _names("templates.h")


def message(text):
    """The role of the message box showing the string named `text` ("TextCannotOpen")."""
    return f"message{STRINGS[text]}"


def dialog(template):
    """The role of the dialog built from the template named `template` ("TemplateAbout")."""
    return f"dialog{TEMPLATES[template]}"


MAIN = dialog("TemplateMain")
ABOUT = dialog("TemplateAbout")
RESTART = dialog("TemplateRestart")
FILE_DIALOG = "configFileDialog"
HELP_VIEWER = "helpViewer"

# Generous: the suite runs beside others on a loaded machine, and a wait ends as soon as it holds.
TIMEOUT = float(os.environ.get("NDISCFG_E2E_TIMEOUT", "60"))
SKIP = 77  # ctest's SKIP_RETURN_CODE for this layer
POLL = 0.05
SCREEN = (1024, 768)  # width and height of a flow's display, unless the flow asks for another


class FlowError(AssertionError):
    pass


def expect(what, got, wanted):
    if got != wanted:
        raise FlowError(f"{what}: got {got!r}, wanted {wanted!r}")


def fixture(name):
    return FIXTURES / name


def wait_until(what, condition, timeout=None):
    """Polls `condition` until it returns something true, and returns that."""
    deadline = time.monotonic() + (timeout or TIMEOUT)
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise FlowError(f"timed out waiting for {what}")
        time.sleep(POLL)


def _die_with_parent():
    # A flow killed outright (a ctest timeout) must not leave its X server or editor behind.
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class Window:
    def __init__(self, wid, role, title):
        self.id = wid
        self.role = role
        self.title = title

    def __repr__(self):
        return f"<window {self.id} role={self.role!r} title={self.title!r}>"


class Desktop:
    """An X server with a window manager and scratch directories, for one flow."""

    def __init__(self, name, screen=SCREEN):
        self.name = name
        self.screen = screen
        # A '-' in the path, as the editor takes a -d directory whole.
        self.root = Path(tempfile.mkdtemp(prefix=f"ndiscfg-e2e-{name}-"))
        self.home = self.root / "home"
        self.runtime = self.root / "runtime"
        self.files = self.root / "files"
        for folder in (self.home, self.runtime, self.files):
            folder.mkdir(mode=0o700)
        self.processes = []
        self.display = None
        self.editor = None
        self.environment = {}

    # --- starting and ending -------------------------------------------------------------
    def __enter__(self):
        try:
            self._start_x()
            self._start_window_manager()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _spawn(self, argv, log, **kwargs):
        out = open(self.root / log, "wb")
        process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=out,
                                   stderr=subprocess.STDOUT, env=self.env(),
                                   cwd=self.files, preexec_fn=_die_with_parent, **kwargs)
        out.close()
        self.processes.append(process)
        return process

    def _start_x(self):
        if not shutil.which("Xvfb"):
            raise Skip("Xvfb is not installed (scripts/setup installs it)")
        read_end, write_end = os.pipe()
        server = self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                              "%dx%dx24" % self.screen, "-nolisten", "tcp", "-noreset"],
                             "xvfb.log", pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.2)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
            elif server.poll() is not None:
                break
        os.close(read_end)
        if not number.strip().isdigit():
            log = (self.root / "xvfb.log").read_text(errors="replace")
            raise Skip(f"no X server could be started:\n{log}")
        self.display = ":" + number.decode().strip()

    def _start_window_manager(self):
        self._spawn(["openbox", "--sm-disable"], "openbox.log")
        wait_until("the window manager",
                   lambda: "window id" in self._run(["xprop", "-root",
                                                     "_NET_SUPPORTING_WM_CHECK"], check=False))

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.processes = []
        shutil.rmtree(self.root, ignore_errors=True)

    def env(self):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(self.home),
            "XDG_RUNTIME_DIR": str(self.runtime),
            "XDG_CONFIG_HOME": str(self.home / ".config"),
            "XDG_CACHE_HOME": str(self.home / ".cache"),
            "XDG_DATA_HOME": str(self.home / ".local/share"),
            "LANG": "C.UTF-8",
            "NDISCFG_TEST": "1",
            "QT_QPA_PLATFORM": "xcb",
            # No session bus: nothing may start one, and no restart can reach a real system.
            "DBUS_SESSION_BUS_ADDRESS": f"unix:path={self.runtime}/no-bus",
            "DBUS_SYSTEM_BUS_ADDRESS": f"unix:path={self.runtime}/no-bus",
            "NO_AT_BRIDGE": "1",
        }
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        if self.display:
            env["DISPLAY"] = self.display
        env.update(self.environment)
        return env

    def _run(self, argv, check=True):
        done = subprocess.run(argv, env=self.env(), capture_output=True, text=True,
                              errors="replace", timeout=TIMEOUT)
        if check and done.returncode != 0:
            raise FlowError(f"{' '.join(argv)} failed: {done.stderr.strip()}")
        return done.stdout

    # --- the editor ----------------------------------------------------------------------
    def start_editor(self, fixture_file=None, name="ndis.cfg", args=("-NOBOOT",), wait=MAIN,
                     environment=None, directory_switch=True):
        """Copies `fixture_file` (a path, or a name in fixtures/) into a scratch folder as `name`
        and starts the editor there with `args` (and a -d switch naming that folder unless
        `directory_switch` is false) and the further `environment` variables. Waits for the
        window `wait` (None: no wait)."""
        self.environment = dict(environment or {})
        self.config_dir = self.files / "config"
        self.config_dir.mkdir(exist_ok=True)
        if fixture_file is not None:
            source = Path(fixture_file)
            if not source.is_absolute():
                source = FIXTURES / source
            shutil.copyfile(source, self.config_dir / name)
        argv = [str(EDITOR), *args, *([f"-d{self.config_dir}/"] if directory_switch else [])]
        self.editor = self._spawn(argv, "editor.log")
        if wait:
            self.wait_window(wait)
        return self.editor

    @property
    def config_file(self):
        return self.config_dir / "ndis.cfg"

    def wait_exit(self, timeout=None):
        """Waits for the editor to end; returns its exit status."""
        try:
            return self.editor.wait(timeout=timeout or TIMEOUT)
        except subprocess.TimeoutExpired:
            raise FlowError("the editor did not end") from None

    def leave(self):
        """Leaves the editor with Escape in the main window and expects it to end with status 0,
        as it does when nothing is left to ask."""
        self.key("Escape", to=MAIN)
        expect("exit status", self.wait_exit(), 0)

    def running(self):
        return self.editor is not None and self.editor.poll() is None

    def editor_output(self):
        log = self.root / "editor.log"
        return log.read_text(errors="replace") if log.exists() else ""

    # --- windows -------------------------------------------------------------------------
    def windows(self):
        """The editor's windows on screen."""
        if not self.running():
            return []
        ids = self._run(["xdotool", "search", "--onlyvisible", "--pid", str(self.editor.pid)],
                        check=False).split()
        found = []
        for wid in ids:
            props = self._run(["xprop", "-id", wid, "WM_WINDOW_ROLE", "_NET_WM_NAME"],
                              check=False)
            role = re.search(r'WM_WINDOW_ROLE\(STRING\) = "(.*)"', props)
            title = re.search(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"', props)
            found.append(Window(wid, role.group(1) if role else "",
                                title.group(1) if title else ""))
        return found

    def roles(self):
        """The roles of the editor's windows on screen, sorted."""
        return sorted(window.role for window in self.windows())

    def active(self):
        """The window that is active for the window manager and holds the X input focus, which
        is where keys go; empty while the two differ, as during a change of focus."""
        active = self._run(["xdotool", "getactivewindow"], check=False).strip()
        focused = self._run(["xdotool", "getwindowfocus"], check=False).strip()
        return active if active == focused else ""

    def wait_window(self, role, timeout=None):
        """Waits until a window of this role is on screen and has the keyboard; returns it."""
        def shown_and_active():
            if not self.running():
                raise FlowError(f"the editor ended (status {self.editor.returncode}) "
                                f"while waiting for {role}")
            active = self.active()
            return next((w for w in self.windows() if w.role == role and w.id == active), None)
        return wait_until(f"window {role} (open: {self.roles()})", shown_and_active, timeout)

    def wait_gone(self, role, timeout=None):
        wait_until(f"window {role} to close",
                   lambda: role not in self.roles(), timeout)

    # --- input ---------------------------------------------------------------------------
    def key(self, *keys, to=None):
        """Presses keys (xdotool names: "Tab", "alt+d", "Return") in the window `to` (a role),
        or in whichever window has the keyboard."""
        if to:
            self.wait_window(to)
        self._run(["xdotool", "key", "--delay", "40", *keys])

    def type(self, text, to=None):
        if to:
            self.wait_window(to)
        self._run(["xdotool", "type", "--delay", "20", "--", text])

    def click(self, role, control, button=1):
        """Clicks the middle of control `control` (its name in the template source, such as
        "MainDelete") of the template dialog shown as `role`."""
        window = self.wait_window(role)
        x, y = Templates.get().centre(role, control, self.size(window))
        self._run(["xdotool", "mousemove", "--sync", "--window", window.id, str(x), str(y),
                   "click", str(button)])

    def wm_class(self, window):
        """The window's X11 class as (instance, class)."""
        out = self._run(["xprop", "-id", window.id, "WM_CLASS"])
        return tuple(re.findall(r'"([^"]*)"', out))

    def size(self, window):
        out = self._run(["xdotool", "getwindowgeometry", window.id])
        width, height = re.search(r"Geometry: (\d+)x(\d+)", out).groups()
        return int(width), int(height)

    def geometry(self, window):
        """The window's place on screen and size: (x, y, width, height)."""
        out = self._run(["xdotool", "getwindowgeometry", window.id])
        x, y = re.search(r"Position: (-?\d+),(-?\d+)", out).groups()
        return (int(x), int(y), *self.size(window))

    def frame(self, window):
        """The window's outer rectangle with the window manager's frame: (x, y, width, height)."""
        info = self._run(["xwininfo", "-id", window.id])
        x, y = (int(re.search(rf"Absolute upper-left {axis}:\s+(-?\d+)", info).group(1))
                for axis in "XY")
        extents = self._run(["xprop", "-id", window.id, "_NET_FRAME_EXTENTS"])
        numbers = re.findall(r"\d+", extents.split("=", 1)[1]) if "=" in extents else []
        left, right, top, bottom = map(int, numbers) if len(numbers) == 4 else (0, 0, 0, 0)
        width, height = self.size(window)
        return x - left, y - top, width + left + right, height + top + bottom

    def activate(self, role):
        """Gives the keyboard to the window of this role, as a click on its title would."""
        window = wait_until(f"window {role} (open: {self.roles()})",
                            lambda: next((w for w in self.windows() if w.role == role), None))
        self._run(["xdotool", "windowactivate", "--sync", window.id])
        return self.wait_window(role)

    # --- evidence ------------------------------------------------------------------------
    def screenshot(self, window, path):
        """Saves one window as a PNG (a single window: a whole-screen grab can show modal
        windows black)."""
        raw = subprocess.run(["xwd", "-silent", "-id", window.id], env=self.env(),
                             capture_output=True, timeout=TIMEOUT).stdout
        Path(path).write_bytes(xwd_to_png(raw))

    def keep_evidence(self, folder):
        folder = Path(folder)
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        for window in self.windows():
            try:
                self.screenshot(window, folder / f"{window.role or window.id}.png")
            except Exception as error:  # evidence is best effort; the flow's failure counts
                print(f"no picture of {window}: {error}", file=sys.stderr)
        for log in self.root.glob("*.log"):
            shutil.copy(log, folder / log.name)
        return folder


class Skip(Exception):
    pass


class Templates:
    """Where the controls of the templates lie, in dialog units, as the build wrote them from the
    templates (template_positions.json), scaled by the window's own size to pixels. Controls are
    named as in the template headers (src/resources/*_template.h)."""

    _loaded = None

    def __init__(self):
        self.dialogs = json.loads(POSITIONS.read_text())["templates"]
        self.controls = {}
        for header in ["templates.h", *(p.name for p in RESOURCES.glob("*_template.h"))]:
            for name, number in _names(header).items():
                if self.controls.setdefault(name, number) != number:
                    raise FlowError(f"control {name} has two numbers in {RESOURCES}")

    @classmethod
    def get(cls):
        if cls._loaded is None:
            cls._loaded = cls()
        return cls._loaded

    def box(self, role, control, size):
        """The control's (x, y, width, height) in pixels of a window of that size."""
        number = role.removeprefix("dialog")
        if not role.startswith("dialog") or number not in self.dialogs:
            raise FlowError(f"no template for window {role}")
        dialog = self.dialogs[number]
        found = dialog["controls"].get(str(self.controls.get(control)))
        if found is None:
            raise FlowError(f"{role} has no control {control}")
        x, y, w, h = found["x"], found["y"], found["width"], found["height"]
        if found["kind"].startswith("Combo"):
            h = min(h, 12)  # the template's height includes the dropped-down list
        across, down = size[0] / dialog["width"], size[1] / dialog["height"]
        return round(x * across), round(y * down), round(w * across), round(h * down)

    def centre(self, role, control, size):
        x, y, w, h = self.box(role, control, size)
        return x + w // 2, y + h // 2


def xwd_to_png(raw):
    """Converts an xwd picture of a TrueColor window (as Xvfb makes them) to PNG bytes."""
    fields = struct.unpack(">25I", raw[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, colours = fields[14:17], fields[19]
    if bits_per_pixel not in (24, 32):  # some X servers pack depth 24 into three bytes
        raise ValueError(f"{bits_per_pixel} bits per pixel")
    size = bits_per_pixel // 8
    pixels = raw[header_size + 12 * colours:]
    order = "little" if byte_order == 0 else "big"
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    rows = bytearray()
    for row in range(height):
        rows.append(0)
        line = pixels[row * bytes_per_line:row * bytes_per_line + size * width]
        for start in range(0, len(line), size):
            value = int.from_bytes(line[start:start + size], order)
            rows.extend((value & mask) >> shift for mask, shift in zip(masks, shifts))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b""))


# --- reading the saved file ------------------------------------------------------------------
def sections(path):
    """The section headers of a configuration file, in file order ("Host Alpha", ...)."""
    text = Path(path).read_bytes().decode("cp1252")
    return re.findall(r"^\[(.*)\]\s*$", text, re.M)


def partners(path):
    return [name[5:] for name in sections(path) if name.startswith("Host ")]


def value(path, section, keyword):
    """The first value of `keyword` in [section], or None."""
    text = Path(path).read_bytes().decode("cp1252")
    body = re.search(r"^\[" + re.escape(section) + r"\]\s*$(.*?)(?=^\[|\Z)", text, re.M | re.S)
    if not body:
        return None
    found = re.search(r"^" + re.escape(keyword) + r"\s*=[ \t]*(.*?)\s*$", body.group(1), re.M)
    return found.group(1) if found else None


# --- running flows -------------------------------------------------------------------------
def main(flows):
    """Runs the flow_* functions of `flows` (a script's globals()) named on the command line,
    or all of them. Each gets a fresh Desktop; a skipped flow does not stop those after it.
    Exit status 1 when a flow failed, else 77 when every flow was skipped, else 0."""
    chosen = sys.argv[1:] or sorted(name for name in flows if name.startswith("flow_"))
    unknown = [name for name in chosen if name not in flows]
    if unknown:
        print(f"no flow {', '.join(unknown)}", file=sys.stderr)
        return 2
    artifacts = Path(os.environ.get("NDISCFG_E2E_ARTIFACTS",
                                    Path(tempfile.gettempdir()) / "ndiscfg_e2e_artifacts"))
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))  # so the desktop is closed
    outcomes = {}
    for name in chosen:
        started = time.monotonic()
        outcomes[name] = run_flow(name, flows[name], artifacts)
        print(f"{outcomes[name]} {name} ({time.monotonic() - started:.1f} s)")
    if "FAIL" in outcomes.values():
        return 1
    return SKIP if all(outcome == "SKIP" for outcome in outcomes.values()) else 0


def run_flow(name, flow, artifacts):
    """Runs one flow on a fresh desktop: "ok  ", "FAIL" or "SKIP" (the reason is printed)."""
    try:
        # A flow may ask for a screen of another size: flow.screen = (width, height).
        with Desktop(name, getattr(flow, "screen", SCREEN)) as desktop:
            try:
                flow(desktop)
            except Skip:
                raise
            except Exception:  # an interrupt or SIGTERM ends the run, closing the desktop
                traceback.print_exc()
                folder = desktop.keep_evidence(artifacts / name)
                print(f"open windows: {desktop.windows()}\n"
                      f"editor output:\n{desktop.editor_output()}\n"
                      f"pictures and logs in {folder}", file=sys.stderr)
                return "FAIL"
    except Skip as reason:
        print(f"{name}: skipped: {reason}")
        return "SKIP"
    return "ok  "
