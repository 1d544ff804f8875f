# -*- coding: utf-8 -*-
"""What every module of the collection shares: running ndiscfg-cli on the configuration file,
turning module options into its words, and showing the file before and after an edit."""

from __future__ import absolute_import, division, print_function
__metaclass__ = type

import json
import os
import re
import shutil
import tempfile

COMMON_ARGUMENT_SPEC = dict(
    cli=dict(type='str', default='ndiscfg-cli'),
    path=dict(type='path', required=True),
)
# The modules that write the file also keep a copy of it on request.
WRITING_ARGUMENT_SPEC = dict(
    COMMON_ARGUMENT_SPEC,
    backup=dict(type='bool', default=False),
)

PASSWORD_MASK = '********'
# The keywords that hold a partner's PPP password in the file, as the reader knows them.
_PASSWORD_LINE = re.compile(r'^(\s*(?:PPPPW|PPPPASSWD)\s*=)(.*)$', re.IGNORECASE)
_SECTION_LINE = re.compile(r'^\s*\[(.*)\]\s*$')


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


def mask_passwords(text, reference=None):
    """TEXT with every PPP password replaced by a mask. With REFERENCE (the masked file's other
    side, unmasked), a password that differs from the same section's there is marked as changed,
    so a diff still shows that it changed without showing it."""
    old = {}
    if reference is not None:
        old = dict((section, password.group(2).strip())
                   for section, _, password in _password_lines(reference) if password)
    lines = []
    for section, line, password in _password_lines(text):
        if password:
            mask = PASSWORD_MASK
            if reference is not None and old.get(section) != password.group(2).strip():
                mask += ' (changed)'
            line = password.group(1) + ' ' + mask
        lines.append(line)
    return '\n'.join(lines)


def _password_lines(text):
    """Each line of the file's TEXT with the section it stands in (its name folded) and, for a
    password line, the match of its keyword and value."""
    section = None
    for line in text.split('\n'):
        header = _SECTION_LINE.match(line)
        if header:
            section = fold_case(header.group(1).strip())
        yield section, line, _PASSWORD_LINE.match(line)


def read_file_text(path):
    """The file as text for a diff: its Windows-1252 bytes decoded, line ends made plain;
    a file that is not there is empty."""
    try:
        with open(path, 'rb') as stream:
            data = stream.read()
    except FileNotFoundError:
        return ''
    return data.decode('cp1252', errors='replace').replace('\r\n', '\n')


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
        with the CLI's answer: changed or not, the file before and after in diff mode, and a
        failed task with the CLI's message and exit status when the edit is refused or fails.
        In check mode every check is made and nothing is written."""
        before = read_file_text(self.path) if self.module._diff else None
        backup_file = self._backup()
        answer = self._edit(command, self.path, arguments, stdin, dry_run=self.module.check_mode,
                            backup_file=backup_file)
        result = dict(changed=bool(answer.get('changed')))
        if backup_file and result['changed']:
            result['backup_file'] = backup_file
        elif backup_file:
            os.remove(backup_file)  # nothing changed: no copy to keep
        if before is not None:
            after = before
            if result['changed']:
                after = self._text_after(command, arguments, stdin)
            result['diff'] = dict(before_header=self.path, after_header=self.path,
                                  before=mask_passwords(before),
                                  after=mask_passwords(after, reference=before))
        self.module.exit_json(**result)

    def unchanged(self):
        """Ends the module with nothing to do, as an edit that changes nothing would."""
        result = dict(changed=False)
        if self.module._diff:
            text = mask_passwords(read_file_text(self.path))
            result['diff'] = dict(before_header=self.path, after_header=self.path,
                                  before=text, after=text)
        self.module.exit_json(**result)

    def _text_after(self, command, arguments, stdin):
        """The file's text after the edit; in check mode the edit is made on a private copy."""
        if not self.module.check_mode:
            return read_file_text(self.path)
        scratch = tempfile.mkdtemp(prefix='ndiscfg-', dir=self.module.tmpdir)
        try:
            copy = os.path.join(scratch, os.path.basename(self.path))
            if os.path.exists(self.path):
                shutil.copyfile(self.path, copy)
            self._edit(command, copy, arguments, stdin, dry_run=False)
            return read_file_text(copy)
        finally:
            shutil.rmtree(scratch, ignore_errors=True)

    def _backup(self):
        """With `backup`, a copy of the file beside it, named with the time as Ansible's own
        modules name theirs; none in check mode or for a file not there yet."""
        if not self.module.params.get('backup') or self.module.check_mode or not self.exists():
            return None
        return self.module.backup_local(self.path)

    def _edit(self, command, path, arguments, stdin, dry_run, backup_file=None):
        words = command + [path] + arguments + ['--json'] + (['--dry-run'] if dry_run else [])
        rc, out, err = self._run(words, stdin)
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
