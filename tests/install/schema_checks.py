#!/usr/bin/python3
"""The JSON Schema of a configuration kept as JSON, checked with Debian's python3-jsonschema:

  schema_checks.py SCHEMA CLI FILE...

The schema is a valid draft 2020-12 schema; the export of every FILE (with and without secrets)
is valid against it; and documents that import refuses for their shape are refused by it too.
"""

import json
import subprocess
import sys

from jsonschema import Draft202012Validator


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


# Each a document the schema must refuse, with what is wrong in it.
WRONG_DOCUMENTS = [
    ("no format", {"partners": []}),
    ("another format", {"format": 2}),
    ("an unknown top-level member", {"format": 1, "hosts": []}),
    ("an unknown partner member", {"format": 1, "partners": [{"name": "A", "colour": "red"}]}),
    ("a partner without a name", {"format": 1, "partners": [{"ip": "10.0.0.1"}]}),
    ("a name too long", {"format": 1, "partners": [{"name": "N" * 32}]}),
    ("a name with a bracket", {"format": 1, "profiles": [{"name": "A]B"}]}),
    ("an address octet above 255", {"format": 1, "partners": [{"name": "A", "ip": "10.0.0.256"}]}),
    ("a number for a boolean", {"format": 1, "partners": [{"name": "A", "callback": 1}]}),
    ("a speed the line has not", {"format": 1, "partners": [{"name": "A", "speed": 128}]}),
    ("a direction of its own", {"format": 1, "partners": [
        {"name": "A", "numbers": [{"number": "1", "direction": "sideways"}]}]}),
    ("a controller beyond 15", {"format": 1, "local": {"controllers": [16]}}),
    ("a channel count as a number", {"format": 1, "profiles": [{"name": "P", "channels": 2}]}),
    ("an MTU beyond the file's", {"format": 1, "local": {"mtu": 32001}}),
]


def main():
    schema_path, cli, *files = sys.argv[1:]
    with open(schema_path, encoding="utf-8") as source:
        schema = json.load(source)
    Draft202012Validator.check_schema(schema)
    validator = Draft202012Validator(schema)

    for path in files:
        for secrets in ([], ["--with-secrets"]):
            done = subprocess.run([cli, "export", path, *secrets], capture_output=True)
            # 1: the file read with warnings, and the export stands for what was read.
            if done.returncode not in (0, 1):
                fail(f"export {path} {' '.join(secrets)} exited {done.returncode}: "
                     f"{done.stderr.decode(errors='replace')}")
            errors = sorted(validator.iter_errors(json.loads(done.stdout)), key=str)
            if errors:
                where = "/".join(str(part) for part in errors[0].absolute_path)
                fail(f"export of {path} is not valid at {where}: {errors[0].message}")
        print(f"{path}: its export is valid")

    for what, document in WRONG_DOCUMENTS:
        if validator.is_valid(document):
            fail(f"the schema takes {what}: {json.dumps(document)}")
    print(f"{len(WRONG_DOCUMENTS)} wrong documents refused")


if __name__ == "__main__":
    main()
