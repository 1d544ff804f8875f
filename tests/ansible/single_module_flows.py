"""One module run once on one office's file, as `ansible -m` runs it, with the real ndiscfg-cli:
the info module's data, a backup kept only for a change, a file started with create, and a
password given only on creation."""

import os
import sys

from fleet import FlowError, expect, main, named

HOST = "bremen"


def flow_info_returns_the_records_without_passwords(fleet):
    path = str(fleet.files[HOST])
    result, run = fleet.module("info", {"path": path})
    expect("changed", result.get("changed"), False)
    exported = fleet.export(HOST)
    for part in ("local", "profiles", "partners"):
        expect(part, result.get(part), exported[part])
    if "Straße42" in run.stdout or any("ppp_password" in p for p in result["partners"]):
        raise FlowError("a PPP password is returned")

    result, _ = fleet.module("info", {"path": path, "partner": "köln"})
    expect("one partner, found ignoring case", result.get("partner"),
           named(exported["partners"], "Köln"))
    result, _ = fleet.module("info", {"path": path, "partner": "Berlin"})
    expect("a partner not there", (bool(result.get("failed")), result.get("partner")), (False, None))


def backups(fleet):
    return sorted(path.name for path in fleet.files[HOST].parent.iterdir()
                  if path.name.startswith("ndis.cfg."))


def flow_a_backup_is_kept_beside_the_file_only_when_it_changes(fleet):
    path = fleet.files[HOST]
    before = path.read_bytes()
    os.chmod(path, 0o600)
    arguments = {"path": str(path), "name": "Fast", "max_fail": 7, "backup": True}
    result, _ = fleet.module("profile", arguments)
    expect("changed", result.get("changed"), True)
    copy = path.parent / os.path.basename(result.get("backup_file", ""))
    expect("the backups", backups(fleet), [copy.name])
    expect("the backup's bytes", copy.read_bytes(), before)
    expect("the backup's mode", oct(copy.stat().st_mode & 0o777), "0o600")

    result, _ = fleet.module("profile", arguments)
    expect("second run: changed", result.get("changed"), False)
    expect("second run: backup_file", result.get("backup_file"), None)
    expect("second run: the backups", backups(fleet), [copy.name])

    result, _ = fleet.module("profile", dict(arguments, max_fail=100000))
    expect("a refused value: failed", result.get("failed"), True)
    expect("a refused value: the backups", backups(fleet), [copy.name])


def flow_create_starts_a_file_for_the_partner_and_nothing_else_does(fleet):
    path = fleet.files[HOST].parent / "new" / "ndis.cfg"
    path.parent.mkdir()
    arguments = {"path": str(path), "name": "Berlin", "ip": "10.0.0.20",
                 "numbers": [{"number": "030111222", "direction": "out"}]}
    result, _ = fleet.module("partner", arguments)
    expect("without create: failed", result.get("failed"), True)
    expect("without create: the file", path.exists(), False)

    result, _ = fleet.module("partner", dict(arguments, create=True))
    expect("with create: changed", result.get("changed"), True)
    berlin = named(fleet.cli_export(path)["partners"], "Berlin")
    expect("the partner", (berlin["ip"], berlin["numbers"]),
           ("10.0.0.20", [{"number": "030111222", "direction": "out"}]))
    result, _ = fleet.module("partner", dict(arguments, create=True))
    expect("again: changed", result.get("changed"), False)

    result, _ = fleet.module("partner", {"path": str(path.parent / "gone.cfg"), "name": "Berlin",
                                         "state": "absent"})
    expect("absent from a file not there: changed", result.get("changed"), False)


def flow_a_password_given_on_creation_only_is_kept_afterwards(fleet):
    path = str(fleet.files[HOST])
    arguments = {"path": path, "name": "Berlin", "ip": "10.0.0.20", "protocol": "PPP",
                 "ppp_id": "berlin", "ppp_password": "Spree-7", "update_password": "on_create",
                 "numbers": [{"number": "030111222", "direction": "both"}]}
    result, _ = fleet.module("partner", arguments)
    expect("added: changed", result.get("changed"), True)
    secrets = fleet.export(HOST, "--with-secrets")
    expect("added: the password", named(secrets["partners"], "Berlin")["ppp_password"], "Spree-7")

    result, _ = fleet.module("partner", dict(arguments, ppp_password="Havel-9"))
    expect("on_create, partner there: changed", result.get("changed"), False)
    secrets = fleet.export(HOST, "--with-secrets")
    expect("kept", named(secrets["partners"], "Berlin")["ppp_password"], "Spree-7")

    result, _ = fleet.module("partner", dict(arguments, ppp_password="Havel-9",
                                             update_password="always"))
    expect("always: changed", result.get("changed"), True)
    secrets = fleet.export(HOST, "--with-secrets")
    expect("replaced", named(secrets["partners"], "Berlin")["ppp_password"], "Havel-9")


if __name__ == "__main__":
    sys.exit(main(globals()))
