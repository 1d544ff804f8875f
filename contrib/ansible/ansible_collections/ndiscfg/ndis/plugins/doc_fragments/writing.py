# -*- coding: utf-8 -*-
"""The options of the modules that write the configuration file."""

from __future__ import absolute_import, division, print_function
__metaclass__ = type


class ModuleDocFragment(object):

    DOCUMENTATION = r'''
options:
  backup:
    description:
      - Whether a copy of the file is kept beside it before it is changed, named with the time
        as Ansible's own modules name theirs (C(ndis.cfg.12345.2027-01-03@10:00:00~)), its
        owner and mode kept. An edit that changes nothing leaves no copy.
    type: bool
    default: false
    version_added: 2.4.0
'''
