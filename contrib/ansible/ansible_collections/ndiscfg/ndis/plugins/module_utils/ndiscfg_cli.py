# -*- coding: utf-8 -*-
"""What every module of the collection shares: running ndiscfg-cli on the configuration file
and turning module options into its words."""

from __future__ import absolute_import, division, print_function
__metaclass__ = type

import json
import os

COMMON_ARGUMENT_SPEC = dict(
    cli=dict(type='str', default='ndiscfg-cli'),
    path=dict(type='path', required=True),
)
# The modules that write the file also keep a copy of it on request.
WRITING_ARGUMENT_SPEC = dict(
    COMMON_ARGUMENT_SPEC,
    backup=dict(type='bool', default=False),
)

# The CLI's exit status for a file saved whose answer could not be written.
SAVED_BUT_UNANSWERED = 5
# The keywords that hold a partner's PPP password in the file, as the reader knows them.


def fold_case(text):
    """The file's names compare without regard to the case of the letters a to z only."""
    return ''.join(c.lower() if 'A' <= c <= 'Z' else c for c in text)


def flag_word(value):
    return 'yes' if value else 'no'


def off_word(value):
    """A number of seconds or 'off'; YAML reads a bare off as false."""
    if value is False or (isinstance(value, str) and fold_case(value.strip()) == 'off'):
        return 'off'
    return str(value)


def list_word(values):
    return ','.join(str(value) for value in values)


def option_word(cli_option, value):
    """One word "--option=VALUE": a value that begins like an option stays a value."""
    return '%s=%s' % (cli_option, value)


def option_words(params, table):
    """The CLI options for every module option that was given, in the table's order.
    TABLE maps a module option to its CLI option and the function that makes its value a word."""
    return [option_word(cli_option, to_word(params[option]))
            for option, (cli_option, to_word) in table.items() if params.get(option) is not None]


# The order in which reading the file gives a partner's numbers: every number for calls out,
# then every one for calls in, then those for both directions.
_READING_ORDER = {'out': 0, 'in': 1, 'both': 2}


def in_reading_order(numbers):
    """NUMBERS (dicts with a direction) in the order reading the saved file gives them back, so
    that a file saved from them reads back as it was described and the next run finds nothing
    to change."""
    return sorted(numbers, key=lambda entry: _READING_ORDER.get(
        entry.get('direction') if isinstance(entry, dict) else None, len(_READING_ORDER)))


class Cli:
    """ndiscfg-cli as the modules drive it, on the file the module's `path` names."""

    def __init__(self, module):
        self.module = module
        cli = module.params['cli']
        self.program = cli if os.sep in cli else module.get_bin_path(cli, required=True)
        # An absolute path can never be taken for an option or for standard input ("-").
        self.path = os.path.abspath(module.params['path'])

    def export(self):
        """The configuration in the file, as the CLI's export gives it (no secrets). A file
        that read with warnings (exit status 1) is still exported as it was read."""
        rc, out, err = self._run(['export', self.path])
        if rc not in (0, 1):
            self._fail(rc, out, err)
        return json.loads(out)

    def exists(self):
        return os.path.exists(self.path)

    def record(self, kind, name):
        """The record of KIND ('partner' or 'profile') that the CLI takes NAME to mean, as its
        export writes it (no secrets), or None when there is none. Two that match NAME
        ignoring case fail the task with the CLI's refusal."""
        rc, out, err = self._run([kind, 'show', self.path, '--json', '--', name])
        if rc in (0, 1):
            return json.loads(out)
        error = _json_answer(out).get('error')
        if rc == 4 and isinstance(error, dict) and error.get('field') == 'name' and \
                str(error.get('message', '')).startswith('no %s is named' % kind):
            return None
        self._fail(rc, out, err)

    def edit(self, command, arguments, stdin=None):
        """Runs an edit command (COMMAND words, then FILE, then ARGUMENTS) and ends the module
        with the CLI's answer: changed or not, what the rules of the dialogs changed beyond the
        options and the lines the save dropped, in diff mode the sections the edit changes as
        the CLI shows them, and a failed task with the CLI's message and exit status when the
        edit is refused or fails. In check mode every check is made and nothing is written."""
        backup_file = self._backup()
        answer = self._edit(command, self.path, arguments, stdin, dry_run=self.module.check_mode,
                            backup_file=backup_file)
        result = dict(changed=bool(answer.get('changed')))
        for member in ('also_changed', 'dropped_lines'):
            if member in answer:
                result[member] = answer[member]
        if backup_file and result['changed']:
            result['backup_file'] = backup_file
        elif backup_file:
            os.remove(backup_file)  # nothing changed: no copy to keep
        if self.module._diff and answer.get('diff'):
            result['diff'] = dict(prepared=answer['diff'])
        self.module.exit_json(**result)

    def unchanged(self):
        """Ends the module with nothing to do, as an edit that changes nothing would."""
        self.module.exit_json(changed=False)

    def _backup(self):
        """With `backup`, a copy of the file beside it, named with the time as Ansible's own
        modules name theirs; none in check mode or for a file not there yet."""
        if not self.module.params.get('backup') or self.module.check_mode or not self.exists():
            return None
        return self.module.backup_local(self.path)

    def _edit(self, command, path, arguments, stdin, dry_run, backup_file=None):
        words = command + [path] + arguments + ['--json'] + (['--dry-run'] if dry_run else []) + \
            (['--diff'] if self.module._diff else [])
        rc, out, err = self._run(words, stdin)
        if rc == SAVED_BUT_UNANSWERED:
            self.module.fail_json(msg=err.strip(), rc=rc, stderr=err, changed=True)
        if rc != 0:
            if backup_file:
                os.remove(backup_file)
            self._fail(rc, out, err)
        answer = _json_answer(out)
        if not isinstance(answer.get('changed'), bool):
            self.module.fail_json(msg='ndiscfg-cli gave no answer in JSON: %s' % out.strip(),
                                  rc=rc, stderr=err)
        return answer

    def _run(self, words, stdin=None):
        return self.module.run_command([self.program] + words, data=stdin, binary_data=True)

    def _fail(self, rc, out, err):
        """Fails the task with the CLI's own message: the refusal's text from its JSON answer,
        else what it said on standard error."""
        answer = _json_answer(out)
        error = answer.get('error') if isinstance(answer.get('error'), dict) else None
        message = error.get('message') if error else None
        if not message:
            message = err.strip() or out.strip() or 'ndiscfg-cli ended with exit status %d' % rc
        details = dict(rc=rc, stderr=err)
        if error:
            details['error'] = error
        self.module.fail_json(msg=message, **details)


def _json_answer(out):
    try:
        answer = json.loads(out)
    except ValueError:
        return {}
    return answer if isinstance(answer, dict) else {}
