"""The collection as ansible-doc and ansible-galaxy see it: every module's documentation renders
and describes exactly the options the module takes, and the built tarball installs and is found."""

import json
import shutil
import subprocess
import sys
from pathlib import Path

from fleet import COLLECTIONS, FlowError, expect, main

COLLECTION = COLLECTIONS / "ansible_collections" / "ndiscfg" / "ndis"
MODULES = sorted(path.stem for path in (COLLECTION / "plugins" / "modules").glob("*.py"))

# Runs a module's main() with an AnsibleModule that only hands back the argument_spec.
ARGUMENT_SPEC = r'''
import importlib, json, sys
import ansible.module_utils.basic as basic

class ArgumentsTaken(Exception):
    pass

class Capture:
    def __init__(self, argument_spec, **_):
        raise ArgumentsTaken(argument_spec)

module = importlib.import_module("ansible_collections.ndiscfg.ndis.plugins.modules." + sys.argv[1])
module.AnsibleModule = Capture
try:
    module.main()
except ArgumentsTaken as taken:
    print(json.dumps(taken.args[0]))
'''


def run(fleet, *command):
    completed = subprocess.run(command, env=fleet.environment, cwd=fleet.scratch, text=True,
                               capture_output=True, timeout=120)
    expect(f"{' '.join(command)}: exit status ({completed.stderr})", completed.returncode, 0)
    if "WARNING" in completed.stderr or "ERROR" in completed.stderr:
        raise FlowError(f"{' '.join(command)}: {completed.stderr}")
    return completed.stdout


def ansible_python():
    """The interpreter ansible itself runs on, which can import its module_utils."""
    first_line = Path(shutil.which("ansible-doc")).read_text().splitlines()[0]
    return first_line[2:].strip().split()[0]


def documented(options):
    """name → what the documentation says of an option, in the argument_spec's terms."""
    return {name: dict(type=option.get("type", "str"), required=option.get("required", False),
                       default=option.get("default"), choices=option.get("choices"),
                       elements=option.get("elements"),
                       options=documented(option["suboptions"]) if "suboptions" in option else None)
            for name, option in options.items()}


def taken(arguments):
    """name → the same of an option in the module's argument_spec."""
    return {name: dict(type=option.get("type", "str"), required=option.get("required", False),
                       default=option.get("default"), choices=option.get("choices"),
                       elements=option.get("elements"),
                       options=taken(option["options"]) if "options" in option else None)
            for name, option in arguments.items()}


def flow_every_module_is_documented_with_exactly_the_options_it_takes(fleet):
    listed = json.loads(run(fleet, "ansible-doc", "-t", "module", "-l", "ndiscfg.ndis", "--json"))
    expect("the listed modules", sorted(listed), [f"ndiscfg.ndis.{name}" for name in MODULES])
    python = ansible_python()
    fleet.environment["PYTHONPATH"] = str(COLLECTIONS)
    for name in MODULES:
        text = run(fleet, "ansible-doc", "-t", "module", f"ndiscfg.ndis.{name}")
        for part in ("OPTIONS", "EXAMPLES", "RETURN VALUES"):
            if part not in text:
                raise FlowError(f"{name}: the documentation has no {part}")
        (doc,) = json.loads(run(fleet, "ansible-doc", "-t", "module", "--json",
                                f"ndiscfg.ndis.{name}")).values()
        arguments = json.loads(run(fleet, python, "-c", ARGUMENT_SPEC, name))
        documentation, options = documented(doc["doc"]["options"]), taken(arguments)
        expect(f"{name}: the documented options", sorted(documentation), sorted(options))
        for option, said in documentation.items():
            expect(f"{name}: the documentation of {option}", said, options[option])


def flow_the_built_collection_installs_and_documents_every_module(fleet):
    built = fleet.scratch / "built"
    run(fleet, "ansible-galaxy", "collection", "build", "--output-path", str(built),
        str(COLLECTION))
    (tarball,) = built.glob("ndiscfg-ndis-*.tar.gz")
    installed = fleet.scratch / "installed"
    fleet.environment["ANSIBLE_COLLECTIONS_PATH"] = str(installed)
    run(fleet, "ansible-galaxy", "collection", "install", "--offline", "-p", str(installed),
        str(tarball))
    listed = json.loads(run(fleet, "ansible-doc", "-t", "module", "-l", "ndiscfg.ndis", "--json"))
    expect("the installed modules", sorted(listed), [f"ndiscfg.ndis.{name}" for name in MODULES])
    for name in MODULES:
        if not (installed / "ansible_collections" / "ndiscfg" / "ndis" / "plugins" / "modules"
                / f"{name}.py").is_file():
            raise FlowError(f"{name} is not installed")


if __name__ == "__main__":
    sys.exit(main(globals()))
