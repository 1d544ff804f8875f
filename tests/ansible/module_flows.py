"""What the modules hand ndiscfg-cli and how they take its answers, shown with a stand-in for the
program that logs each call (fake_cli.py): the password travels on standard input only, the file
is always named by an absolute path, check mode asks for a dry run, a partner is looked up alone
rather than in an export of the whole file, and a failed edit fails the task with the program's
message and exit status."""

import json
import sys

from fleet import HERE, FlowError, expect, main

EXPORT = {"format": 1, "local": {}, "profiles": [],
          "partners": [{"name": "Berlin", "numbers": [{"number": "030111", "direction": "both"}]}]}


def with_fake(fleet, answer):
    """Makes the stand-in answer every edit with `answer`; gives the log of its calls."""
    log = fleet.scratch / "calls.jsonl"
    answers = fleet.scratch / "answers.json"
    answers.write_text(json.dumps({"export": EXPORT, "answer": answer, "log": str(log)}))
    fleet.environment["NDISCFG_FAKE_CLI_ANSWERS"] = str(answers)
    return log


def calls(log):
    calls = [json.loads(line) for line in log.read_text().splitlines()]
    log.unlink()
    return calls


def flow_the_password_goes_on_standard_input_and_the_file_by_an_absolute_path(fleet):
    log = with_fake(fleet, {"stdout": '{"changed": true}\n'})
    (fleet.scratch / "-").touch()  # a file of that name, in the folder the module runs in
    arguments = {"cli": str(HERE / "fake_cli.py"), "path": "-", "name": "berlin",
                 "ppp_password": "Spree-7"}
    for options, dry_run in (((), []), (("--check",), ["--dry-run"])):
        result, run = fleet.module("partner", arguments, "-vvv", *options)
        expect(f"{options}: changed", result.get("changed"), True)
        if "Spree-7" in run.stdout + run.stderr:
            raise FlowError(f"{options}: the password is shown")
        show, edit = calls(log)
        expect(f"{options}: first call", show["words"][:2], ["partner", "show"])
        path = edit["words"][2]
        if not (path.startswith("/") and path.endswith("/-")):
            raise FlowError(f"{options}: the file is named {path!r}")
        expect(f"{options}: the edit's words", edit["words"],
               ["partner", "set", path, "berlin", "--ppp-password-file=-", "--json", *dry_run])
        expect(f"{options}: the edit's standard input", edit["stdin"], "Spree-7\n")

    # The program would read the first line only.
    result, _ = fleet.module("partner", dict(arguments, ppp_password="Spree\n7"))
    expect("a password with a line break: message", result.get("msg"),
           "ppp_password must not hold a line break")
    expect("a password with a line break: calls", [call["words"][1] for call in calls(log)],
           ["show"])


REFUSAL = {"message": "Partner Berlin already exists!\n\nPlease enter a new partner name.",
           "id": "57521", "field": "name"}

# What the program answers, and the message and exit status the failed task shows.
FAILURES = (
    ({"rc": 4, "stdout": json.dumps({"changed": False, "error": REFUSAL}) + "\n",
      "stderr": "ndiscfg-cli: partner set: name: Partner Berlin already exists!\n"},
     REFUSAL["message"], 4),
    ({"rc": 3, "stderr": "ndiscfg-cli: /srv/ndis.cfg: No space left on device\n"},
     "ndiscfg-cli: /srv/ndis.cfg: No space left on device", 3),
    ({"rc": 0, "stdout": "saved\n"}, "ndiscfg-cli gave no answer in JSON: saved", 0),
)


def flow_a_failed_edit_fails_the_task_with_the_programs_message_and_exit_status(fleet):
    for answer, message, rc in FAILURES:
        with_fake(fleet, answer)
        result, _ = fleet.module("profile", {"cli": str(HERE / "fake_cli.py"),
                                             "path": str(fleet.scratch / "ndis.cfg"),
                                             "name": "Fast", "channels": "1-2"})
        expect(f"{answer}: failed", result.get("failed"), True)
        expect(f"{answer}: message", result.get("msg"), message)
        expect(f"{answer}: exit status", result.get("rc"), rc)
        if answer["rc"] == 4:
            expect("the refusal", result.get("error"), REFUSAL)


if __name__ == "__main__":
    sys.exit(main(globals()))
