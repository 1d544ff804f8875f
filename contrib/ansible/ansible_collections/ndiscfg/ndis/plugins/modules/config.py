#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
module: config
short_description: The whole configuration file of the ISDN driver from one description
description:
  - Makes the file hold exactly the configuration given, in the JSON schema of C(ndiscfg-cli
    export), through C(ndiscfg-cli import). Every record is checked as the editor's dialogs
    and its checks before saving check it; the first refusal fails the task and nothing is
    written.
  - For those who keep the wanted configuration in version control, for example as the output
    of C(ndiscfg-cli export) read with C(from_json).
version_added: 2.3.0
author: ndiscfg maintainers
extends_documentation_fragment:
  - ndiscfg.ndis.common
  - ndiscfg.ndis.writing
options:
  config:
    description:
      - The configuration, with the members C(format) (1), C(local), C(profiles) and
        C(partners), as C(ndiscfg-cli export) writes it and its manual page describes.
      - A partner without a C(ppp_password) member keeps the password the partner of that name
        has in the file, so an export without secrets can be given back unchanged; C("") clears
        it. Every C(ppp_password) given is kept out of the task's output and logs.
      - A partner's C(numbers) may come in any order; they are saved in the file's own order
        (calls out, calls in, both directions), so that the file reads back as described and
        a second run changes nothing.
    type: dict
    required: true
'''

EXAMPLES = r'''
- name: Every office holds the configuration kept in the repository
  hosts: offices
  gather_facts: false
  tasks:
    - name: The file holds exactly the office's description
      ndiscfg.ndis.config:
        path: /etc/ndis/ndis.cfg
        config: "{{ lookup('ansible.builtin.file', 'ndis/' + inventory_hostname + '.json') | from_json }}"
        backup: true
'''

RETURN = r'''
changed:
  description: Whether the file was saved (in check mode, whether it would be).
  returned: always
  type: bool
rc:
  description: The exit status of C(ndiscfg-cli) when the import was refused (4) or failed.
  returned: failure
  type: int
error:
  description: The refusal as the CLI gives it, with C(message), C(id) and C(field).
  returned: when the import was refused
  type: dict
backup_file:
  description: The copy of the file made before the change, with I(backup).
  returned: when the file changed and I(backup) was given
  type: str
'''

import json

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.ndiscfg.ndis.plugins.module_utils.ndiscfg_cli import (
    WRITING_ARGUMENT_SPEC, Cli, in_reading_order)


def passwords_in(config):
    partners = config.get('partners')
    if not isinstance(partners, list):
        return set()
    return set(partner['ppp_password'] for partner in partners
               if isinstance(partner, dict) and isinstance(partner.get('ppp_password'), str)
               and partner['ppp_password'])


def main():
    # The configuration may hold passwords: the module's arguments are not logged on the host,
    # and every password is masked wherever the result would show it.
    module = AnsibleModule(
        argument_spec=dict(
            WRITING_ARGUMENT_SPEC,
            config=dict(type='dict', required=True, no_log=False),
        ),
        supports_check_mode=True,
        no_log=True,
    )
    config = module.params['config']
    module.no_log_values.update(passwords_in(config))
    for partner in config.get('partners') or []:
        if isinstance(partner, dict) and isinstance(partner.get('numbers'), list):
            partner['numbers'] = in_reading_order(partner['numbers'])
    stdin = json.dumps(config, ensure_ascii=False).encode('utf-8')
    Cli(module).edit(['import'], ['-'], stdin)


if __name__ == '__main__':
    main()
