#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
module: local_settings
short_description: The local system settings in the ISDN driver's configuration file
description:
  - Sets this computer's side of the connections through C(ndiscfg-cli local set). Settings that
    are not given keep their value.
version_added: 2.3.0
author: ndiscfg maintainers
extends_documentation_fragment:
  - ndiscfg.ndis.common
  - ndiscfg.ndis.writing
options:
  channels:
    description:
      - The number of B channels the driver may use in all, from 1 up to the B channels of the
        controllers it may use (at most 15).
    type: int
  ip:
    description: The local IP address, or C(none) for none.
    type: str
  x121:
    description: The local X.121 address (for X.25 partners), digits only.
    type: str
  nui:
    description: The NUI (for X.25 partners).
    type: str
  ppp_id:
    description: The local PPP ID (for PPP partners).
    type: str
  mac:
    description: The driver's Ethernet address, 12 hexadecimal digits, or empty.
    type: str
  controllers:
    description:
      - The ISDN controllers the driver may use, numbered from 0 as the local settings dialog
        numbers them.
    type: list
    elements: int
'''

EXAMPLES = r'''
- name: Each office's own side of the connections
  hosts: offices
  gather_facts: false
  tasks:
    - name: The office calls itself by its host name and uses the first two controllers
      ndiscfg.ndis.local_settings:
        path: /etc/ndis/ndis.cfg
        ppp_id: "{{ inventory_hostname }}"
        controllers: [0, 1]
        channels: 4
        backup: true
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
    WRITING_ARGUMENT_SPEC, Cli, list_word, option_words)

SETTINGS = dict(
    channels=('--channels', str),
    ip=('--ip', str),
    x121=('--x121', str),
    nui=('--nui', str),
    ppp_id=('--ppp-id', str),
    mac=('--mac', str),
    controllers=('--controllers', list_word),
)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            WRITING_ARGUMENT_SPEC,
            channels=dict(type='int'),
            ip=dict(type='str'),
            x121=dict(type='str'),
            nui=dict(type='str'),
            ppp_id=dict(type='str'),
            mac=dict(type='str'),
            controllers=dict(type='list', elements='int'),
        ),
        supports_check_mode=True,
    )
    Cli(module).edit(['local', 'set'], option_words(module.params, SETTINGS))


if __name__ == '__main__':
    main()
