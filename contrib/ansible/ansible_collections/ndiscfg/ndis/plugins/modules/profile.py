#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
module: profile
short_description: A connection profile in the ISDN driver's configuration file
description:
  - Makes a profile exist with the given settings, or not exist, through C(ndiscfg-cli profile
    add), C(profile set) and C(profile delete).
  - Settings that are not given keep their value; a new profile takes the editor's defaults for
    them (1 static B channel, blocking after 5 failed calls for 300 seconds, an inactivity
    timeout of 20 seconds, no maximum connection time).
  - The profile C(Default) always exists; it can be changed but neither renamed nor deleted.
    Deleting another profile moves its partners to C(Default).
version_added: 2.3.0
author: ndiscfg maintainers
extends_documentation_fragment:
  - ndiscfg.ndis.common
  - ndiscfg.ndis.writing
options:
  name:
    description: The profile's name, at most 31 characters.
    type: str
    required: true
  state:
    description:
      - C(present) adds the profile or changes its settings; C(absent) deletes it.
    type: str
    choices: [present, absent]
    default: present
  channels:
    description:
      - The B channels a connection uses, a number for a fixed count (C(2)) or I(FROM-TO) for
        a dynamic one (C(1-2)), each from 1 to 15.
    type: raw
  max_fail:
    description: The failed call attempts after which dialling is blocked.
    type: int
  block_time:
    description: The seconds for which dialling stays blocked.
    type: int
  blocking:
    description: Whether dialling is blocked after failed call attempts.
    type: bool
  inactivity:
    description:
      - The seconds after which an idle connection is closed, or C(off) (also C(false)) for
        never.
    type: raw
  max_time:
    description:
      - The seconds after which every connection is closed, or C(off) (also C(false)) for
        no limit.
    type: raw
'''

EXAMPLES = r'''
- name: Every office's profiles
  hosts: offices
  gather_facts: false
  tasks:
    - name: Fast connections use one to two B channels and are closed after a minute idle
      ndiscfg.ndis.profile:
        path: /etc/ndis/ndis.cfg
        name: Fast
        channels: 1-2
        inactivity: 60
        max_time: "off"
        backup: true

    - name: The default profile never blocks dialling
      ndiscfg.ndis.profile:
        path: /etc/ndis/ndis.cfg
        name: Default
        blocking: false

    - name: The night profile is gone; its partners use Default
      ndiscfg.ndis.profile:
        path: /etc/ndis/ndis.cfg
        name: Night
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
    WRITING_ARGUMENT_SPEC, Cli, flag_word, off_word, option_words)

SETTINGS = dict(
    channels=('--channels', str),
    max_fail=('--max-fail', str),
    block_time=('--block-time', str),
    blocking=('--blocking', flag_word),
    inactivity=('--inactivity', off_word),
    max_time=('--max-time', off_word),
)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            WRITING_ARGUMENT_SPEC,
            name=dict(type='str', required=True),
            state=dict(type='str', choices=['present', 'absent'], default='present'),
            channels=dict(type='raw'),
            max_fail=dict(type='int'),
            block_time=dict(type='int'),
            blocking=dict(type='bool'),
            inactivity=dict(type='raw'),
            max_time=dict(type='raw'),
        ),
        supports_check_mode=True,
    )
    params = module.params
    cli = Cli(module)
    name = params['name']
    # The default profile is found even where the file has no section for it.
    found = cli.record('profile', name) is not None

    if params['state'] == 'absent':
        if not found:
            cli.unchanged()
        cli.edit(['profile', 'delete'], [name])

    command = ['profile', 'set'] if found else ['profile', 'add']
    cli.edit(command, [name] + option_words(params, SETTINGS))


if __name__ == '__main__':
    main()
