"""The collection's playbook flows against the real ndiscfg-cli: a first run, a second run that
changes nothing, check mode, diff mode and refused values, on three hosts at once."""

import json
import re
import sys

from fleet import HOSTS, FlowError, expect, main, named

OFFICE_TASKS = (
    "Berlin is a PPP partner with a number for each direction",
    "Fast connections use two B channels",
    "The office has its own PPP ID",
)
# Berlin's, its next one, Köln's in the example and its next one.
PASSWORDS = ("Spree-7", "Havel-9", "Straße42", "Rhein-3")


def numbers(partner):
    """A partner's numbers with their directions, in any order."""
    return sorted((entry["number"], entry["direction"]) for entry in partner["numbers"])


def same_records(config):
    """An export with every partner's numbers in one order, for comparing configurations."""
    for partner in config["partners"]:
        partner["numbers"] = numbers(partner)
    return config


def everywhere(value):
    return {host: value for host in HOSTS}


def expect_clean_run(run, what):
    expect(f"{what}: ansible-playbook exit status", run.returncode, 0)
    for password in PASSWORDS:
        if password in run.stdout or password in run.stderr:
            raise FlowError(f"{what}: a PPP password is shown")


def first_run(fleet):
    run = fleet.playbook("offices.yml")
    expect_clean_run(run, "first run")
    for task in OFFICE_TASKS:
        expect(f"first run: {task}: changed", run.changed(task), everywhere(True))
    return run


def flow_a_first_run_sets_every_office_and_a_second_changes_nothing(fleet):
    first_run(fleet)
    for host in HOSTS:
        config = fleet.export(host, "--with-secrets")
        berlin = named(config["partners"], "Berlin")
        expect(f"{host}: Berlin's numbers", numbers(berlin),
               [("030111222", "out"), ("030111333", "in")])
        expect(f"{host}: Berlin's settings",
               (berlin["ip"], berlin["protocol"], berlin["ppp_id"], berlin["ppp_password"]),
               ("192.168.10.20", "PPP", "berlin", "Spree-7"))
        fast = named(config["profiles"], "Fast")
        expect(f"{host}: Fast", (fast["channels"], fast["inactivity"]), ("2", 120))
        expect(f"{host}: local PPP ID", config["local"]["ppp_id"], host)

    before = fleet.states()
    again = fleet.playbook("offices.yml", "-vvv")
    expect_clean_run(again, "second run")
    for task in OFFICE_TASKS:
        expect(f"second run: {task}: changed", again.changed(task), everywhere(False))
    expect("second run: the files' bytes, inodes and modification times", fleet.states(), before)


def flow_check_mode_reports_the_change_and_touches_no_file(fleet):
    first_run(fleet)
    before = fleet.states()
    for options in (["--check"], ["--check", "--diff"]):
        run = fleet.playbook("offices.yml", *options, extra={"local_ppp_id": "luebeck"})
        expect_clean_run(run, f"{options}")
        expect(f"{options}: the PPP ID task changed", run.changed(OFFICE_TASKS[2]),
               everywhere(True))
        for task in OFFICE_TASKS[:2]:
            expect(f"{options}: {task}: changed", run.changed(task), everywhere(False))
        expect(f"{options}: the files", fleet.states(), before)
    # With --diff the would-be change is shown all the same.
    for host, result in run.results(OFFICE_TASKS[2]).items():
        shown = result["diff"]["prepared"]
        for line in (rf"-PPPid\s+= {host}", r"\+PPPid\s+= luebeck"):
            if not re.search(rf"^{line}$", shown, re.MULTILINE):
                raise FlowError(f"{host}: the check mode diff does not show {line!r}")


def flow_diff_mode_shows_the_changed_sections_with_passwords_masked(fleet):
    first_run(fleet)
    run = fleet.playbook("offices.yml", "--diff",
                         extra={"local_ppp_id": "luebeck", "berlin_password": "Havel-9"})
    expect_clean_run(run, "diff run")
    for host in HOSTS:
        for line in (rf"-PPPid\s+= {host}", r"\+PPPid\s+= luebeck",
                     r"-PPPpasswd\s+= \*{8} \(changed\)", r"\+PPPpasswd\s+= \*{8} \(changed\)"):
            if not re.search(rf"^{line}$", run.stdout, re.MULTILINE):
                raise FlowError(f"the diff does not show {line!r}")
        if str(fleet.files[host]) not in run.stdout:
            raise FlowError(f"the diff does not name {fleet.files[host]}")
    for host, result in run.results(OFFICE_TASKS[0]).items():
        shown = result["diff"]["prepared"]
        expect(f"{host}: the sections shown", re.findall(r"^ (\[.*\])$", shown, re.MULTILINE),
               ["[Host Berlin]"])  # Köln, untouched, is not among them
    for host in HOSTS:
        config = fleet.export(host, "--with-secrets")
        expect(f"{host}: the saved PPP ID", config["local"]["ppp_id"], "luebeck")
        expect(f"{host}: the saved password",
               named(config["partners"], "Berlin")["ppp_password"], "Havel-9")


# A refused value for each module: the variable, its value, the task, the start of the dialog's
# message.
REFUSED = (
    ({"fast_channels": "3-3"}, OFFICE_TASKS[1], "Max. number of channels!"),
    ({"berlin_ip": "192.168.10.2"}, OFFICE_TASKS[0], "IP address 192.168.10.2 already exists"),
    ({"local_channels": 3}, OFFICE_TASKS[2], "Number of channels invalid!"),  # one controller
)


def flow_a_refused_value_fails_the_task_and_keeps_every_file(fleet):
    first_run(fleet)
    before = fleet.states()
    for extra, task, message in REFUSED:
        run = fleet.playbook("offices.yml", extra=extra)
        if run.returncode == 0:
            raise FlowError(f"{extra}: the run passed")
        expect(f"{extra}: {task} failed", run.failed(task), everywhere(True))
        for host, result in run.results(task).items():
            expect(f"{extra}: {host}: the CLI's exit status", result.get("rc"), 4)
            if not result["msg"].startswith(message):
                raise FlowError(f"{extra}: {host}: the message is {result['msg']!r}")
        expect(f"{extra}: the files", fleet.states(), before)


def flow_a_failed_write_fails_the_task_and_keeps_the_old_file(fleet):
    first_run(fleet)
    before = fleet.states()
    for path in fleet.files.values():
        fleet.lock(path.parent)
    run = fleet.playbook("offices.yml", extra={"local_ppp_id": "luebeck"})
    expect("the PPP ID task failed", run.failed(OFFICE_TASKS[2]), everywhere(True))
    for host, result in run.results(OFFICE_TASKS[2]).items():
        expect(f"{host}: the CLI's exit status", result.get("rc"), 3)
        if str(fleet.files[host]) not in result["msg"]:
            raise FlowError(f"{host}: the message does not name the file: {result['msg']!r}")
    expect("the files", fleet.states(), before)


def flow_partners_end_with_exactly_the_listed_numbers_and_deletions_follow_the_dialogs(fleet):
    run = fleet.playbook("partners.yml")
    expect_clean_run(run, "first run")
    for task in run.tasks:
        expect(f"first run: {task}: changed", run.changed(task), everywhere(True))
    for host in HOSTS:
        config = fleet.export(host)
        expect(f"{host}: München's numbers",
               numbers(named(config["partners"], "München")), [
                   ("0891234500", "both"), ("0891234567", "in"), ("089555", "out")])
        names = [partner["name"] for partner in config["partners"]]
        expect(f"{host}: the partners", names, ["München", "Frankfurt X.25", "Düsseldorf"])
        expect(f"{host}: the profiles", [p["name"] for p in config["profiles"]], ["Default"])
        expect(f"{host}: Düsseldorf's profile",
               named(config["partners"], "Düsseldorf")["profile"], "Default")

    before = fleet.states()
    again = fleet.playbook("partners.yml")
    expect_clean_run(again, "second run")
    for task in again.tasks:
        expect(f"second run: {task}: changed", again.changed(task), everywhere(False))
    expect("second run: the files", fleet.states(), before)


def flow_config_makes_every_file_hold_the_description_and_keeps_passwords(fleet):
    wanted = fleet.export(HOSTS[0])
    wanted["partners"] = [p for p in wanted["partners"] if p["name"] != "Frankfurt X.25"]
    named(wanted["partners"], "Köln")["ip"] = "192.168.10.44"
    wanted["local"]["nui"] = "NUI77"
    # The example's Düsseldorf calls back but takes only incoming calls, which the partner
    # dialog's rules refuse: the description mends it, as its author would.
    named(wanted["partners"], "Düsseldorf")["callback"] = False
    description = fleet.scratch / "wanted.json"
    description.write_text(json.dumps(wanted, ensure_ascii=False), encoding="utf-8")

    run = fleet.playbook("config.yml", extra={"wanted": str(description)})
    expect_clean_run(run, "first run")
    expect("first run: changed", run.changed("The file holds the description"), everywhere(True))
    for host in HOSTS:
        expect(f"{host}: the configuration", same_records(fleet.export(host)),
               same_records(json.loads(description.read_text(encoding="utf-8"))))
        expect(f"{host}: Köln's password, not in the description, is kept",
               named(fleet.export(host, "--with-secrets")["partners"], "Köln")["ppp_password"],
               "Straße42")

    before = fleet.states()
    again = fleet.playbook("config.yml", "--diff", extra={"wanted": str(description)})
    expect_clean_run(again, "second run")
    expect("second run: changed", again.changed("The file holds the description"),
           everywhere(False))
    expect("second run: the files", fleet.states(), before)

    named(wanted["partners"], "Köln")["ppp_password"] = "Rhein-3"
    description.write_text(json.dumps(wanted), encoding="utf-8")
    secret = fleet.playbook("config.yml", "-vvv", extra={"wanted": str(description)})
    expect_clean_run(secret, "a new password")
    for host in HOSTS:
        expect(f"{host}: Köln's new password",
               named(fleet.export(host, "--with-secrets")["partners"], "Köln")["ppp_password"],
               "Rhein-3")

    before = fleet.states()
    wanted["local"]["colour"] = "blue"
    description.write_text(json.dumps(wanted), encoding="utf-8")
    refused = fleet.playbook("config.yml", extra={"wanted": str(description)})
    for host, result in refused.results("The file holds the description").items():
        expect(f"{host}: an unknown member: failed", result.get("failed"), True)
        expect(f"{host}: an unknown member: exit status", result.get("rc"), 4)
        if "colour" not in result["msg"]:
            raise FlowError(f"{host}: the refusal does not name the member: {result['msg']!r}")
    expect("refused: the files", fleet.states(), before)


if __name__ == "__main__":
    sys.exit(main(globals()))
