#!/usr/bin/env python3
"""A stand-in for ndiscfg-cli that shows what a module hands the program: it writes each call's
words and standard input to the log the answer file names, prints the configuration the answer
file gives for `export` and its records for `partner show` and `profile show` (the name last),
and answers every other command as the answer file says."""

import json
import os
import sys

words = sys.argv[1:]
with open(os.environ["NDISCFG_FAKE_CLI_ANSWERS"], encoding="utf-8") as stream:
    answers = json.load(stream)
stdin = sys.stdin.read() if any(word == "-" or word.endswith("=-") for word in words) else None
with open(answers["log"], "a", encoding="utf-8") as log:
    log.write(json.dumps({"words": words, "stdin": stdin}) + "\n")

if words[0] == "export":
    print(json.dumps(answers["export"]))
    sys.exit(0)
if words[1:2] == ["show"]:
    kind, name = words[0], words[-1]
    records = answers["export"][kind + "s"]
    found = [record for record in records if record["name"] == name] or \
        [record for record in records if record["name"].lower() == name.lower()]
    if found:
        print(json.dumps(found[0]))
        sys.exit(0)
    print(json.dumps({"changed": False, "error": {
        "message": f"no {kind} is named {name}", "id": None, "field": "name"}}))
    sys.exit(4)
answer = answers["answer"]
sys.stdout.write(answer.get("stdout", ""))
sys.stderr.write(answer.get("stderr", ""))
sys.exit(answer.get("rc", 0))
