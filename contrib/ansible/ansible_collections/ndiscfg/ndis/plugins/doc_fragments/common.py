# -*- coding: utf-8 -*-
"""The options and notes every module of the collection shares."""

from __future__ import absolute_import, division, print_function
__metaclass__ = type


class ModuleDocFragment(object):

    DOCUMENTATION = r'''
options:
  cli:
    description:
      - The C(ndiscfg-cli) program that makes the edit, as a name looked up on the PATH of
        the managed host or as a path.
    type: str
    default: ndiscfg-cli
  path:
    description:
      - The configuration file to edit, such as C(/etc/ndis/ndis.cfg).
      - It is saved only when the edit changes what the file holds; otherwise it is left
        alone, its bytes and modification time included.
    type: path
    required: true
attributes:
  check_mode:
    support: full
    description: Every check of the edit is made; the file is not written.
  diff_mode:
    support: full
    description:
      - Shows the sections of the file the edit changes, before and after, as C(ndiscfg-cli
        --diff) gives them, as a unified diff of the bytes the save writes, with every PPP
        password masked. Sections the edit leaves alone are not shown, so a diff of one partner costs
        the same in a file of a hundred thousand.
notes:
  - Every value is checked by C(ndiscfg-cli) with the rules of the editor's dialogs. A refused
    value fails the task with the dialog's message and the CLI's exit status (4), and the file
    is left as it was; so does a failed write (3).
requirements:
  - C(ndiscfg-cli) with its scripted edits on the managed host.
'''
