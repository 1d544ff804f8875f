#!/usr/bin/env python3
"""Checks of what the project installs, each a subcommand run by ctest:

  manual PAGE...                 the pages render with man -l without a single warning
  cli-manual CLI PAGE            the CLI's page says what its --help says, no more and no less
  completion SCRIPT CLI          bash completion offers --help's commands, then .cfg files, then
                                 the command's options
  prefix BUILD PREFIX ID         an install into PREFIX holds every file; the CLI there runs
  pictures RESOURCES             the committed pictures and icons are what their script draws
  start-directory PREFIX DIR     the installed editor, started as from the menu, reads DIR/ndis.cfg
  mime PREFIX ID TYPE            once the desktop's databases are brought up to date, ndis.cfg in
                                 any case is of TYPE and the editor is its default application
"""

import gzip
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path
from xml.etree import ElementTree

SKIP = 77  # ctest's SKIP_RETURN_CODE


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def words(text):
    return " ".join(text.split())


def check_manual(pages):
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80", MANPAGER="cat", PAGER="cat")
    for page in pages:
        done = subprocess.run(["man", "--warnings", "-l", page], env=env, capture_output=True,
                              text=True)
        if done.returncode != 0 or done.stderr.strip() or not done.stdout.strip():
            fail(f"man -l {page} (status {done.returncode}):\n{done.stderr}")
        print(f"{page}: {len(done.stdout.splitlines())} lines, no warnings")


# --- the CLI's --help against its manual page ------------------------------------------------
# The parts of --help that the manual page has as sections of the same name.
COMPARED_PARTS = ("usage", "description", "commands", "partner options", "profile options",
                  "local options", "edit options", "protocols", "isdn services", "exit status")


def help_parts(cli):
    """--help as {"usage": [...], "description": text, "commands": {tag: text},
    "... options": {tag: text}, "exit status": {code: text}}. A tag too long for its column has
    its text on the lines after it."""
    text = subprocess.run([cli, "--help"], capture_output=True, text=True, check=True).stdout
    blocks = [block.splitlines() for block in text.strip().split("\n\n")]
    parts = {"usage": [words(line.replace("Usage:", "", 1)) for line in blocks[0]],
             "description": words(" ".join(blocks[1]))}
    for block in blocks[2:]:
        heading, entries = block[0].rstrip(":").lower(), {}
        tag = None
        for line in block[1:]:
            entry = re.match(r"^  (\S.*?)(?:\s{2,}(.*))?$", line)
            if entry:
                tag = entry.group(1)
                entries[tag] = entry.group(2) or ""
            else:
                entries[tag] += " " + line.strip()
        parts[heading] = {tag: words(text) for tag, text in entries.items()}
    return parts


def roff_text(line):
    """A roff line as it reads: macro dropped, quotes and font escapes gone."""
    line = re.sub(r"^\.\w+\s*", "", line)
    line = re.sub(r"\\f[BIRP]", "", line).replace("\\-", "-").replace('"', "")
    return line


def manual_parts(page):
    sections, name = {}, None
    for line in Path(page).read_text().splitlines():
        if line.startswith(".SH "):
            name = line[4:].strip().strip('"').lower()
            sections[name] = []
        elif name:
            sections[name].append(line)

    def tagged(lines):
        entries, tag = {}, None
        for index, line in enumerate(lines):
            if line == ".TP":
                tag = words(roff_text(lines[index + 1]))
                entries[tag] = ""
            elif tag and index > 0 and lines[index - 1] != ".TP":
                if line.startswith("."):
                    tag = None
                else:
                    entries[tag] = words(entries[tag] + " " + roff_text(line))
        return entries

    synopsis = " ".join(roff_text(line) if line != ".br" else "\n"
                        for line in sections["synopsis"])
    description = []
    for line in sections["description"]:
        if line.startswith("."):
            break
        description.append(line)
    return {"usage": [words(line) for line in synopsis.split("\n")],
            "description": words(" ".join(description)),
            **{part: tagged(sections.get(part, [])) for part in COMPARED_PARTS[2:]}}


def check_cli_manual(cli, page):
    said, written = help_parts(cli), manual_parts(page)
    for part in COMPARED_PARTS:
        if said.get(part) != written.get(part):
            fail(f"{page} and --help disagree on {part}:\n"
                 f"  --help: {said.get(part)}\n  manual: {written.get(part)}")
    print(f"{page} agrees with {cli} --help")


# --- bash completion -------------------------------------------------------------------------
def completions(script, *typed):
    """What bash completion offers after `ndiscfg-cli` and the words typed (the last one being
    completed), in the current folder."""
    words_typed = " ".join(f"'{word}'" for word in typed)
    program = (f"source '{script}'; COMP_WORDS=(ndiscfg-cli {words_typed}); "
               f"COMP_CWORD={len(typed)}; _ndiscfg_cli; printf '%s\\n' \"${{COMPREPLY[@]}}\"")
    done = subprocess.run(["bash", "--norc", "--noprofile", "-c", program],
                          capture_output=True, text=True, check=True)
    return sorted(line for line in done.stdout.splitlines() if line)


def option_names(part):
    return sorted(tag.split()[0] for tag in part)


def check_completion(script, cli):
    parts = help_parts(cli)
    commands = sorted({tag.split()[0] for tag in parts["commands"]})
    edit_options = option_names(parts["edit options"])
    cases = [
        (("",), sorted(commands + ["--help", "-h", "--version"])),
        (("fo",), ["format"]),
        (("check", ""), ["a.cfg", "B.CFG", "folder", "--json", "--strict"]),
        (("format", "a"), ["a.cfg"]),
        (("controllers", ""), []),
        (("check", "a.cfg", ""), []),
        (("partner", ""), ["add", "delete", "list", "set", "show"]),
        (("profile", "s"), ["set", "show"]),
        (("local", ""), ["set", "show"]),
        # Names, protocols and services come from the FILE and from --help.
        (("partner", "set", "a.cfg", ""), ["Berlin", "Frankfurt\\ X.25"]),
        (("partner", "show", "a.cfg", "F"), ["Frankfurt\\ X.25"]),
        (("partner", "show", "a.cfg", "Berlin", "--"), ["--get", "--json", "--with-secrets"]),
        (("profile", "set", "a.cfg", ""), ["Night"]),
        (("partner", "set", "a.cfg", "Berlin", "--profile", ""), ["Night"]),
        (("partner", "set", "a.cfg", "Berlin", "--protocol", "PPPA"),
         sorted(tag for tag in parts["protocols"] if tag.startswith("PPPA"))),
        (("partner", "set", "a.cfg", "Berlin", "--service", "8/"),
         sorted(tag for tag in parts["isdn services"] if tag.startswith("8/"))),
        (("partner", "set", ""), ["a.cfg", "B.CFG", "folder"]),
        (("partner", "set", "a.cfg", "Berlin", "--"),
         option_names(parts["partner options"]) + edit_options),
        (("profile", "add", "a.cfg", "Fast", "--ma"), ["--max-fail", "--max-time"]),
        (("partner", "add", "a.cfg", "Munich", "--c"), ["--callback", "--calls", "--chap"]),
        (("local", "set", "a.cfg", "--"), option_names(parts["local options"]) + edit_options),
        (("partner", "set", "a.cfg", "Berlin", "--calls", ""), ["both", "in", "out"]),
        (("partner", "set", "a.cfg", "Berlin", "--pap", ""), ["no", "yes"]),
        (("edit", "a.cfg", ""), ["a.cfg", "B.CFG", "folder", "notes.txt", "-"] + edit_options),
        (("export", "a.cfg", ""), ["--with-secrets"]),
        (("import", "a.cfg", "--"), edit_options + ["--strict"]),
    ]
    # The completion asks the program the line names for the FILE's names and --help's lists.
    os.environ["PATH"] = os.path.dirname(os.path.abspath(cli)) + os.pathsep + os.environ["PATH"]
    with tempfile.TemporaryDirectory() as folder:
        for name in ("B.CFG", "notes.txt"):
            Path(folder, name).touch()
        Path(folder, "a.cfg").write_bytes(
            b"[Host Berlin]\r\nIP = 10.0.0.1\r\nTelNo = 030\r\n"
            b"[Host Frankfurt X.25]\r\nIP = 10.0.0.2\r\nTelNo = 069\r\n"
            b"[Profile Night]\r\nMaxFail = 3\r\n")
        Path(folder, "folder").mkdir()
        os.chdir(folder)
        for typed, wanted in cases:
            got = completions(script, *typed)
            if got != sorted(wanted):
                fail(f"ndiscfg-cli {' '.join(typed)}<TAB> offers {got}, wanted {sorted(wanted)}")
    print(f"{script}: {len(cases)} cases")


# --- an install into a scratch prefix --------------------------------------------------------
def png_size(path):
    header = Path(path).read_bytes()[:24]
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is no PNG")
    return struct.unpack(">II", header[16:24])


# The administrator's save: the helper, and the polkit action that lets pkexec start it.
HELPER = "libexec/ndiscfg/ndiscfg-save-helper"
POLICY = "share/polkit-1/actions/org.ndiscfg.editor.policy"


def check_policy(root):
    """The action names the helper of this install, asks for an administrator's password kept
    for a while, and nothing else."""
    action = ElementTree.parse(root / POLICY).getroot().find("action")
    path = action.find("annotate[@key='org.freedesktop.policykit.exec.path']").text
    if path != str(root / HELPER):
        fail(f"{POLICY} names {path}, not the installed {root / HELPER}")
    defaults = {entry.tag: entry.text for entry in action.find("defaults")}
    if set(defaults.values()) != {"auth_admin_keep"}:
        fail(f"{POLICY}: defaults {defaults}")


def check_prefix(build, prefix, desktop_id):
    shutil.rmtree(prefix, ignore_errors=True)  # a file left by an earlier run proves nothing
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)
    root = Path(prefix)
    expected = [
        "bin/ndiscfg", "bin/ndiscfg-cli", "share/ndiscfg/kestrix.hlp", "share/ndiscfg/kestrix_de.hlp",
        "share/ndiscfg/ndiscfg-config.schema.json", "share/locale/de/LC_MESSAGES/ndiscfg.mo",
        f"share/applications/{desktop_id}.desktop", f"share/metainfo/{desktop_id}.metainfo.xml",
        f"share/mime/packages/{desktop_id}.xml",
        f"share/icons/hicolor/scalable/apps/{desktop_id}.svg",
        "share/man/man1/ndiscfg.1.gz", "share/man/man1/ndiscfg-cli.1.gz",
        "share/bash-completion/completions/ndiscfg-cli",
        "share/doc/ndiscfg/README.md", "share/doc/ndiscfg/ndis.cfg",
        "share/doc/ndiscfg/copyright", "share/doc/ndiscfg/changelog.gz",
        HELPER, POLICY,
    ]
    icons = {size: f"share/icons/hicolor/{size}x{size}/apps/{desktop_id}.png"
             for size in (16, 32, 48, 64, 128)}
    missing = [name for name in expected + list(icons.values()) if not (root / name).is_file()]
    if missing:
        fail(f"not installed: {missing}")
    for size, name in icons.items():
        if png_size(root / name) != (size, size):
            fail(f"{name} is {png_size(root / name)}, not {size}x{size}")
    check_policy(root)
    for program in ("bin/ndiscfg", "bin/ndiscfg-cli", HELPER):
        if not os.access(root / program, os.X_OK):
            fail(f"{program} is not executable")
    version = subprocess.run([root / "bin/ndiscfg-cli", "--version"], capture_output=True,
                             text=True)
    if version.returncode != 0 or not re.fullmatch(r"ndiscfg-cli \d+\.\d+\n", version.stdout):
        fail(f"installed ndiscfg-cli --version: {version.returncode} {version.stdout!r}")
    # The newest entry of the changelog is the release the programs say they are.
    newest = gzip.decompress((root / "share/doc/ndiscfg/changelog.gz").read_bytes()).decode()
    released = re.match(r"ndiscfg \(([^)]+)\)", newest)
    if not released or f"ndiscfg-cli {released.group(1)}\n" != version.stdout:
        fail(f"the changelog's newest entry is not {version.stdout.strip()}: {newest[:40]!r}")
    print(f"{prefix}: every file, {version.stdout.strip()}")


# --- where the installed editor looks for its file ------------------------------------------
def opened_files(argv, env, until, timeout=60):
    """The paths the program `argv` opens or looks up one by one (strace's openat and
    newfstatat lines, threads included: a load follows a path's links itself, part by part),
    once one of them makes `until` true; the program is ended then."""
    with tempfile.TemporaryDirectory() as scratch:
        log = Path(scratch, "strace.log")
        traced = subprocess.Popen(["strace", "-f", "-qq", "-e", "trace=openat,newfstatat", "-o",
                                   log, "--",
                                   *argv], env=env, cwd=scratch, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  start_new_session=True)
        deadline = time.monotonic() + timeout
        opened = []
        try:
            while time.monotonic() < deadline:
                if log.exists():
                    opened = re.findall(r'(?:openat|newfstatat)\(AT_FDCWD, "([^"]*)"',
                                        log.read_text(errors="replace"))
                    if any(until(path) for path in opened):
                        return opened
                if traced.poll() is not None:
                    error = traced.stderr.read().decode(errors="replace")
                    if "ptrace" in error or "Operation not permitted" in error:
                        print(f"SKIP: strace cannot trace here: {error.strip()}")
                        sys.exit(SKIP)
                    fail(f"{argv[0]} ended (status {traced.returncode}) before opening it:\n"
                         f"{error}")
                time.sleep(0.1)
        finally:
            if traced.poll() is None:
                os.killpg(traced.pid, signal.SIGKILL)
            traced.wait()
    fail(f"{argv[0]} opened no such file within {timeout} s; it opened {opened}")


def check_start_directory(prefix, driver_dir):
    """Without -d and $ZELMAR the installed editor reads the driver's directory, not its own."""
    if not shutil.which("strace"):
        print("SKIP: strace is not installed (scripts/setup installs it)")
        sys.exit(SKIP)
    editor = Path(prefix).resolve() / "bin" / "ndiscfg"
    with tempfile.TemporaryDirectory() as scratch:
        runtime = Path(scratch, "runtime")
        runtime.mkdir(mode=0o700)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": scratch,
               "XDG_RUNTIME_DIR": str(runtime), "QT_QPA_PLATFORM": "offscreen",
               "NDISCFG_TEST": "1", "LANG": "C.UTF-8"}
        # Where the driver's directory is missing, the search for the file ends there.
        opened = opened_files([str(editor), "-NOBOOT"], env,
                              lambda path: path.endswith("/ndis.cfg") or path == driver_dir)
    wanted = str(Path(driver_dir, "ndis.cfg"))
    tried = [path for path in opened if path.endswith("/ndis.cfg")]
    if tried != [wanted] * len(tried):
        fail(f"the installed editor looked for {tried}, wanted {wanted}")
    print(f"{editor} reads {wanted}")


# --- the driver's file in a file manager ------------------------------------------------------
def run_quietly(argv, env):
    """Runs a tool that must succeed without a word on stderr (a warning is a fault here)."""
    done = subprocess.run(argv, env=env, capture_output=True, text=True)
    if done.returncode != 0 or done.stderr.strip():
        fail(f"{' '.join(map(str, argv))} (status {done.returncode}):\n{done.stderr}")
    return done.stdout.strip()


def check_mime(prefix, desktop_id, mime_type):
    """What the package's triggers do on installing (update-mime-database, update-desktop-
    database), then xdg-mime as a GNOME file manager asks it (through gio) and as a desktop
    without one does (through mimetype)."""
    share = Path(prefix).resolve() / "share"
    with tempfile.TemporaryDirectory() as scratch:
        home = Path(scratch, "home")
        files = Path(scratch, "files")
        for folder in (home, files):
            folder.mkdir()
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(home),
               "XDG_DATA_HOME": str(home / "data"), "XDG_CONFIG_HOME": str(home / "config"),
               "XDG_CONFIG_DIRS": str(home / "config"),
               "XDG_DATA_DIRS": f"{share}:/usr/share", "LANG": "C.UTF-8"}
        run_quietly(["update-mime-database", share / "mime"], env)
        run_quietly(["update-desktop-database", share / "applications"], env)
        names = {"ndis.cfg": mime_type, "NDIS.CFG": mime_type, "Ndis.Cfg": mime_type,
                 "myndis.cfg": "text/plain", "ndis.cfg.bak": "text/plain"}
        for name in names:
            Path(files, name).write_text("[System]\nNumHost = 0\n")
        for desktop in ("GNOME", ""):
            for name, wanted in names.items():
                got = run_quietly(["xdg-mime", "query", "filetype", files / name],
                                  dict(env, XDG_CURRENT_DESKTOP=desktop))
                # gio and mimetype differ on what a plain text file is called, not on ours.
                if (got == mime_type) != (wanted == mime_type):
                    fail(f"xdg-mime on {desktop or 'no desktop'} takes {name} for {got}")
        default = run_quietly(["xdg-mime", "query", "default", mime_type], env)
        if default != f"{desktop_id}.desktop":
            fail(f"the default application for {mime_type} is {default!r}")
    print(f"ndis.cfg in any case is {mime_type}, opened with {desktop_id}.desktop")


def check_pictures(resources):
    resources = Path(resources)
    with tempfile.TemporaryDirectory() as made:
        bitmaps, icons = Path(made, "bitmaps"), Path(made, "icons")
        bitmaps.mkdir()
        icons.mkdir()
        subprocess.run([sys.executable, resources / "bitmaps" / "make_pictures.py", bitmaps, icons],
                       check=True)
        drawn = {path.relative_to(made): path for path in Path(made).rglob("*") if path.is_file()}
        for name, path in sorted(drawn.items()):
            committed = resources / name
            if not committed.is_file() or committed.read_bytes() != path.read_bytes():
                fail(f"{committed} is not what make_pictures.py draws; run it and commit")
    print(f"{len(drawn)} pictures as drawn")


def main():
    command, *args = sys.argv[1:]
    {"manual": lambda: check_manual(args),
     "cli-manual": lambda: check_cli_manual(*args),
     "completion": lambda: check_completion(*args),
     "prefix": lambda: check_prefix(*args),
     "pictures": lambda: check_pictures(*args),
     "start-directory": lambda: check_start_directory(*args),
     "mime": lambda: check_mime(*args)}[command]()


if __name__ == "__main__":
    main()
