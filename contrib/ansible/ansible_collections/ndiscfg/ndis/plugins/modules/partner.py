#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
module: partner
short_description: A communication partner in the ISDN driver's configuration file
description:
  - Makes a partner exist with the given settings, or not exist, through C(ndiscfg-cli partner
    add), C(partner set) and C(partner delete).
  - Settings that are not given keep their value; a new partner takes the editor's defaults for
    them (service 7/0, EAZ 2, both directions, profile Default, X.75, CHAP and PAP).
  - A name is found exactly, else ignoring the case of its letters; two partners that match it
    ignoring case are refused.
version_added: 2.3.0
author: ndiscfg maintainers
extends_documentation_fragment:
  - ndiscfg.ndis.common
  - ndiscfg.ndis.writing
options:
  name:
    description: The partner's name, at most 31 characters.
    type: str
    required: true
  state:
    description:
      - C(present) adds the partner or changes its settings; C(absent) deletes it.
    type: str
    choices: [present, absent]
    default: present
  ip:
    description: The partner's IP address.
    type: str
  calls:
    description: The directions in which calls are made.
    type: str
    choices: [in, out, both]
  callback:
    description: Whether the partner is called back; needs both directions.
    type: bool
  service:
    description:
      - The ISDN service, as the dialog shows it or as I(SI/AI) (C(7/0)), ignoring case.
    type: str
  eaz:
    description: The local number (EAZ) C(0) to C(9), or C(none).
    type: raw
  profile:
    description: The name of the profile the partner uses.
    type: str
  protocol:
    description:
      - The protocol, as the dialog shows it or as the file's keyword (C(PPP), C(X.75)), ignoring
        case.
    type: str
  speed:
    description: The line speed in Kbit/s.
    type: int
    choices: [56, 64]
  x121:
    description: The partner's X.121 address (X.25 protocols), digits only.
    type: str
  ppp_id:
    description: The partner's PPP ID (PPP protocols).
    type: str
  ppp_password:
    description:
      - The partner's PPP password (PPP protocols). It is handed to C(ndiscfg-cli) on its standard
        input, never on its command line, and never shown.
      - An empty text clears it. It cannot hold a line break.
    type: str
  update_password:
    description:
      - C(always) gives the partner I(ppp_password) on every run; C(on_create) only when the
        partner is added, so that a password changed on the host since is kept.
    type: str
    choices: [always, on_create]
    default: always
    version_added: 2.4.0
  create:
    description:
      - Whether a configuration file that is not there is started, holding this partner and
        the editor's defaults for everything else. Without it such a file fails the task.
    type: bool
    default: false
    version_added: 2.4.0
  chap:
    description: Whether CHAP authentication is used (PPP protocols).
    type: bool
  pap:
    description: Whether PAP authentication is used (PPP protocols).
    type: bool
  line_id_check:
    description: Whether the calling line ID is checked (PPP protocols with CHAP or PAP).
    type: bool
  numbers:
    description:
      - The phone numbers the partner ends up with, exactly these. Left out, the partner's
        numbers stay as they are.
      - Their order is the file's own, which lists the numbers for calls out first, then those
        for calls in, then those for both directions.
    type: list
    elements: dict
    suboptions:
      number:
        description: The phone number.
        type: str
        required: true
      direction:
        description: The directions the number is used for.
        type: str
        choices: [in, out, both]
        default: both
'''

EXAMPLES = r'''
- name: Every office reaches Munich, and Cologne no longer
  hosts: offices
  gather_facts: false
  tasks:
    - name: The Munich office is a PPP partner with one number for each direction
      ndiscfg.ndis.partner:
        path: /etc/ndis/ndis.cfg
        name: München
        ip: 192.168.10.2
        protocol: PPP
        ppp_id: muenchen
        ppp_password: "{{ vault_muenchen_password }}"
        update_password: on_create
        numbers:
          - number: "0891234500"
            direction: out
          - number: "0891234599"
            direction: in
        backup: true

    - name: The old Cologne partner is gone
      ndiscfg.ndis.partner:
        path: /etc/ndis/ndis.cfg
        name: Köln
        state: absent
'''

RETURN = r'''
changed:
  description: Whether the file was saved (in check mode, whether it would be).
  returned: always
  type: bool
rc:
  description: The exit status of C(ndiscfg-cli) when the edit was refused (4) or failed.
  returned: failure
  type: int
error:
  description: The refusal as the CLI gives it, with C(message), C(id) (the message's number)
    and C(field).
  returned: when the edit was refused
  type: dict
backup_file:
  description: The copy of the file made before the change, with I(backup).
  returned: when the file changed and I(backup) was given
  type: str
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.ndiscfg.ndis.plugins.module_utils.ndiscfg_cli import (
    WRITING_ARGUMENT_SPEC, Cli, flag_word, in_reading_order, option_word, option_words)

import json

# Each setting's CLI option, and how its value becomes the option's word.
SETTINGS = dict(
    ip=('--ip', str),
    calls=('--calls', str),
    callback=('--callback', flag_word),
    service=('--service', str),
    eaz=('--eaz', str),
    profile=('--profile', str),
    protocol=('--protocol', str),
    speed=('--speed', str),
    x121=('--x121', str),
    ppp_id=('--ppp-id', str),
    chap=('--chap', flag_word),
    pap=('--pap', flag_word),
    line_id_check=('--line-id-check', flag_word),
)

DIRECTION_PREFIX = {'in': 'in:', 'out': 'out:', 'both': ''}


def number_words(current, wanted):
    """The options that give a partner with the numbers CURRENT (as exported) exactly the numbers
    WANTED: every current number that is not wanted with its direction is deleted, then every
    wanted one that is missing is added (options apply in the order given, so a number can
    change its direction). Numbers already right keep their place."""
    have = [(entry['number'], entry['direction']) for entry in current]
    want = [(entry['number'], entry['direction']) for entry in in_reading_order(wanted)]
    words = []
    for number in dict.fromkeys(number for number, direction in have
                                if (number, direction) not in want):
        words.append(option_word('--delete-number', number))
    kept = [(number, direction) for number, direction in have if (number, direction) in want]
    for number, direction in dict.fromkeys(want):
        if (number, direction) not in kept:
            words.append(option_word('--add-number', DIRECTION_PREFIX[direction] + number))
    return words


# The JSON members of a new partner, which are the module's options by name.
MEMBERS = ('ip', 'calls', 'callback', 'service', 'eaz', 'profile', 'protocol', 'speed', 'x121',
           'ppp_id', 'ppp_password', 'chap', 'pap', 'line_id_check')


def new_file_description(params):
    """The configuration of a file started for this partner, as import reads it: the partner
    with the options given, the editor's defaults for the rest."""
    partner = dict(name=params['name'])
    for member in MEMBERS:
        if params.get(member) is not None:
            partner[member] = params[member]
    if partner.get('eaz') is not None and str(partner['eaz']).lower() != 'none':
        partner['eaz'] = int(partner['eaz'])
    elif 'eaz' in partner:
        partner['eaz'] = None
    if params['numbers'] is not None:
        partner['numbers'] = in_reading_order(params['numbers'])
    return dict(format=1, partners=[partner])


def main():
    module = AnsibleModule(
        argument_spec=dict(
            WRITING_ARGUMENT_SPEC,
            name=dict(type='str', required=True),
            state=dict(type='str', choices=['present', 'absent'], default='present'),
            ip=dict(type='str'),
            calls=dict(type='str', choices=['in', 'out', 'both']),
            callback=dict(type='bool'),
            service=dict(type='str'),
            eaz=dict(type='raw'),
            profile=dict(type='str'),
            protocol=dict(type='str'),
            speed=dict(type='int', choices=[56, 64]),
            x121=dict(type='str'),
            ppp_id=dict(type='str'),
            ppp_password=dict(type='str', no_log=True),
            update_password=dict(type='str', choices=['always', 'on_create'], default='always',
                                 no_log=False),
            create=dict(type='bool', default=False),
            chap=dict(type='bool'),
            pap=dict(type='bool'),
            line_id_check=dict(type='bool'),
            numbers=dict(type='list', elements='dict', options=dict(
                number=dict(type='str', required=True),
                direction=dict(type='str', choices=['in', 'out', 'both'], default='both'),
            )),
        ),
        supports_check_mode=True,
    )
    params = module.params
    cli = Cli(module)
    name = params['name']
    if not cli.exists():
        if params['state'] == 'absent':
            cli.unchanged()
        if not params['create']:
            module.fail_json(msg='%s does not exist; create: true starts it' % cli.path)
        stdin = json.dumps(new_file_description(params), ensure_ascii=False).encode('utf-8')
        cli.edit(['import'], ['-'], stdin)
    found = cli.record('partner', name)

    if params['state'] == 'absent':
        if found is None:
            cli.unchanged()
        cli.edit(['partner', 'delete'], [name])

    words = option_words(params, SETTINGS)
    stdin = None
    password = params['ppp_password']
    if password is not None and (found is None or params['update_password'] == 'always'):
        # The program reads the first line only: a password of more would be cut short.
        if '\n' in password or '\r' in password:
            module.fail_json(msg='ppp_password must not hold a line break')
        words.append(option_word('--ppp-password-file', '-'))
        stdin = (password + '\n').encode('utf-8')
    if params['numbers'] is not None:
        current = found.get('numbers', []) if found else []
        words += number_words(current, params['numbers'])
    command = ['partner', 'set'] if found else ['partner', 'add']
    cli.edit(command, [name] + words, stdin)


if __name__ == '__main__':
    main()
