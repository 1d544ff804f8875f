#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
module: info
short_description: What the ISDN driver's configuration file holds, as data for later tasks
description:
  - Reads the configuration file through C(ndiscfg-cli) and returns its partners, profiles and
    local settings as C(ndiscfg-cli export) writes them, or one partner by name. PPP passwords
    are always left out.
  - It never changes the file.
version_added: 2.4.0
author: ndiscfg maintainers
extends_documentation_fragment:
  - ndiscfg.ndis.common
options:
  partner:
    description:
      - The name of one partner to return alone, found exactly, else ignoring the case of its
        letters. Left out, the whole configuration is returned.
    type: str
attributes:
  check_mode:
    support: full
    description: The module reads only, in check mode as otherwise.
  diff_mode:
    support: none
    description: Nothing changes, so there is nothing to show.
'''

EXAMPLES = r'''
- name: Every office says whom it reaches
  hosts: offices
  gather_facts: false
  tasks:
    - name: Read the configuration
      ndiscfg.ndis.info:
        path: /etc/ndis/ndis.cfg
      register: ndis

    - name: Name the partners reached over PPP
      ansible.builtin.debug:
        msg: "{{ ndis.partners | selectattr('protocol', 'match', '(?i)ppp') | map(attribute='name') }}"

    - name: Read the Munich partner alone
      ndiscfg.ndis.info:
        path: /etc/ndis/ndis.cfg
        partner: München
      register: munich
'''

RETURN = r'''
local:
  description: The local system settings, as C(ndiscfg-cli export) writes them.
  returned: without I(partner)
  type: dict
profiles:
  description: The profiles, in file order.
  returned: without I(partner)
  type: list
  elements: dict
partners:
  description: The partners, in file order, without their PPP passwords.
  returned: without I(partner)
  type: list
  elements: dict
partner:
  description: The partner named, or null when the file has none of that name.
  returned: with I(partner)
  type: dict
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.ndiscfg.ndis.plugins.module_utils.ndiscfg_cli import (
    COMMON_ARGUMENT_SPEC, Cli)


def main():
    module = AnsibleModule(
        argument_spec=dict(COMMON_ARGUMENT_SPEC, partner=dict(type='str')),
        supports_check_mode=True,
    )
    cli = Cli(module)
    if module.params['partner'] is not None:
        module.exit_json(changed=False, partner=cli.record('partner', module.params['partner']))
    exported = cli.export()
    module.exit_json(changed=False, local=exported.get('local'),
                     profiles=exported.get('profiles', []), partners=exported.get('partners', []))


if __name__ == '__main__':
    main()
