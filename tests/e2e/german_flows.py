#!/usr/bin/env python3
"""The editor and the command line under a German desktop (LANG=de_DE.UTF-8, in a locale made for
the flow): the windows, a refusal, the save question, Qt's file dialog and a refused edit speak
German; the command line's exit status and --json keys are those of English. The windows are
read through AT-SPI, under a session bus of the script's own (see atspi.py)."""

from atspi import rerun_where_atspi_works

if __name__ == "__main__":
    rerun_where_atspi_works()

import json  # noqa: E402
import shutil  # noqa: E402
import subprocess  # noqa: E402

from atspi import active_window, start_with_accessibility, walk  # noqa: E402
from e2e import (EDITOR, FILE_DIALOG, MAIN, FlowError, Skip, dialog, expect, fixture,  # noqa: E402
                 main, message, partners, wait_until)

CLI = EDITOR.parent / "ndiscfg-cli"


def german(desktop):
    """The environment of a German desktop, with its locale made in the flow's scratch folder."""
    if not shutil.which("localedef"):
        raise Skip("localedef is missing (scripts/setup installs locales)")
    folder = desktop.root / "locale"
    folder.mkdir(exist_ok=True)
    subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", str(folder / "de_DE.UTF-8")],
                   check=True, capture_output=True)
    return {"LANG": "de_DE.UTF-8", "LOCPATH": str(folder)}


def names(desktop, role):
    """The names of everything shown in the window of `role`, as a screen reader reads them."""
    desktop.wait_window(role)
    window = wait_until(f"{role} in the accessibility tree", lambda: active_window(desktop))
    return {accessible.name.strip() for accessible, _ in walk(window)} | {window.name}


def expect_shown(desktop, role, texts):
    shown = names(desktop, role)
    missing = [text for text in texts if text not in shown]
    if missing:
        raise FlowError(f"{role} does not show {missing}; it shows {sorted(shown)}")


def flow_windows_messages_and_file_dialog(desktop):
    start_with_accessibility(desktop, environment=german(desktop))
    expect_shown(desktop, MAIN, ["ZELMAR/NDIS-Konfiguration", "Liste der Kommunikationspartner",
                                 "Neu", "Einstellungen speichern", "Lokale Systemeinstellungen",
                                 "Abbrechen", "Hilfe", "Datei:", "Geändert:", "NEIN"])
    # A refusal: OK on a partner without a name, answered with the box's German OK.
    desktop.key("alt+n", to=MAIN)
    partner = dialog("TemplatePartner")
    expect_shown(desktop, partner, ["Einstellungen des Kommunikationspartners", "Partnername:"])
    desktop.click(partner, "ButtonOk")
    refusal = message("TextNoPartnerName")
    expect_shown(desktop, refusal, ["Kein Partnername!\n\nBitte geben Sie einen Namen für "
                                    "diesen Partner ein.", "OK"])
    desktop.key("Return", to=refusal)
    desktop.key("Escape", to=partner)
    # Qt's own file dialog, with the program's German filter.
    desktop.key("alt+d", to=MAIN)
    expect_shown(desktop, FILE_DIALOG, ["Konfigurationsdateien (*.cfg)", "Abbrechen"])
    desktop.key("Escape", to=FILE_DIALOG)
    # A change, then the save question with German Ja, Nein, Abbrechen: Nein leaves unsaved.
    desktop.click(MAIN, "MainPartnerList")
    desktop.type("Bravo")
    desktop.key("Delete", to=MAIN)
    desktop.key("alt+j", to=message("TextDeletePartnerQuestion"))
    desktop.key("Escape", to=MAIN)
    question = message("TextSaveQuestion")
    expect_shown(desktop, question, ["Ja", "Nein", "Abbrechen"])
    desktop.key("alt+n", to=question)
    expect("exit status", desktop.wait_exit(), 0)
    expect("partners", partners(desktop.config_file), ["Alpha", "Bravo", "Charlie"])


def run_cli(desktop, environment, *arguments):
    env = {**desktop.env(), "LANG": "C", **environment}
    env.pop("LANGUAGE", None)
    return subprocess.run([str(CLI), *arguments], env=env, capture_output=True, timeout=60)


def flow_command_line_refuses_in_german_with_the_same_status_and_keys(desktop):
    environment = german(desktop)
    config = desktop.root / "ndis.cfg"
    shutil.copyfile(fixture("three_partners.cfg"), config)
    edit = ["partner", "set", str(config), "Bravo", "--protocol", "Brieftaube"]
    german_run = run_cli(desktop, environment, *edit)
    english_run = run_cli(desktop, {}, *edit)
    expect("exit status in German", german_run.returncode, english_run.returncode)
    expect("exit status", english_run.returncode, 4)
    text = german_run.stderr.decode("utf-8")
    if "Unbekanntes Protokoll:  Brieftaube!" not in text:
        raise FlowError(f"the refusal is not German: {text!r}")
    german_json = json.loads(run_cli(desktop, environment, *edit, "--json").stdout)
    english_json = json.loads(run_cli(desktop, {}, *edit, "--json").stdout)
    expect("keys", sorted(german_json), sorted(english_json))
    expect("error keys", sorted(german_json["error"]), sorted(english_json["error"]))
    expect("message id", german_json["error"]["id"], english_json["error"]["id"])
    expect("file", config.read_bytes(), fixture("three_partners.cfg").read_bytes())
    # The command line's own wording: a refusal, a usage error and a failed check, each German
    # under the German desktop and English as before elsewhere, with the same status and keys.
    own_texts = (
        (["partner", "set", str(config), "Nobody", "--ip", "10.0.0.9"], 4,
         "es gibt keinen Partner namens Nobody", "no partner is named Nobody"),
        (["partner", "set", str(config), "Bravo", "--channels", "2"], 64,
         "partner set nimmt keine Option --channels", "partner set takes no option --channels"),
        (["check", str(config), "--frobnicate"], 64,
         "unbekannte Option „--frobnicate“", "unknown option '--frobnicate'"),
    )
    for arguments, status, german_text, english_text in own_texts:
        german_run = run_cli(desktop, environment, *arguments)
        english_run = run_cli(desktop, {}, *arguments)
        expect(f"{arguments} status", (german_run.returncode, english_run.returncode),
               (status, status))
        if german_text not in german_run.stderr.decode("utf-8"):
            raise FlowError(f"not German: {german_run.stderr!r}")
        if english_text not in english_run.stderr.decode("utf-8"):
            raise FlowError(f"not English: {english_run.stderr!r}")
        if arguments[0] == "partner":
            german_json = json.loads(run_cli(desktop, environment, *arguments, "--json").stdout)
            english_json = json.loads(run_cli(desktop, {}, *arguments, "--json").stdout)
            expect("keys", sorted(german_json), sorted(english_json))
            expect("error keys", sorted(german_json["error"]), sorted(english_json["error"]))
            expect("message", german_json["error"]["message"].split(": ")[-1], german_text)
    no_partner = desktop.root / "empty.cfg"
    no_partner.write_bytes(b"[System]\r\n")
    failed = run_cli(desktop, environment, "check", str(no_partner))
    expect("failed check status", failed.returncode, 1)
    if "Prüfung fehlgeschlagen: die Datei enthält keinen Partner" not in failed.stdout.decode():
        raise FlowError(f"the check is not German: {failed.stdout!r}")
    # Protocol and service names are taken in German and in English alike.
    for protocol, service in (("T.70-Vermittlungsschicht", "Telefax Gruppe 4"),
                              ("T.70 network layer", "Facsimilie group 4")):
        named = run_cli(desktop, environment, "partner", "set", str(config), "Bravo",
                        "--protocol", protocol, "--service", service, "--dry-run", "--json")
        expect(f"{protocol} and {service}", json.loads(named.stdout)["changed"], True)
    # The reading report of `check` stays English, byte for byte, under LANG=C.
    check = ["check", str(config)]
    expect("check under C", run_cli(desktop, {}, *check).stdout,
           run_cli(desktop, {"LANG": "C", "LC_ALL": "C"}, *check).stdout)


if __name__ == "__main__":
    raise SystemExit(main(globals()))
