# -*- coding: utf-8 -*-
"""Writes every task's result on every host, as the modules returned it, to the JSON file
NDISCFG_ANSIBLE_RESULTS names, so the flows read what ansible saw beside what people see."""

from __future__ import absolute_import, division, print_function
__metaclass__ = type

import json
import os

from ansible.plugins.callback import CallbackBase

DOCUMENTATION = r'''
name: record_results
type: notification
short_description: Writes every task result to a JSON file, for the collection's tests
description:
  - Writes every task's result on every host, by task name and host name, to the file named by
    C(NDISCFG_ANSIBLE_RESULTS).
'''


class CallbackModule(CallbackBase):
    CALLBACK_VERSION = 2.0
    CALLBACK_TYPE = 'notification'
    CALLBACK_NAME = 'record_results'
    CALLBACK_NEEDS_ENABLED = True

    def __init__(self):
        super(CallbackModule, self).__init__()
        self.tasks = {}

    def _record(self, result, failed=False):
        # The results handed to callbacks no longer hold their "failed" member.
        task = self.tasks.setdefault(result._task.get_name(), {})
        task[result._host.get_name()] = dict(result._result, failed=failed)
        with open(os.environ['NDISCFG_ANSIBLE_RESULTS'], 'w') as stream:
            json.dump(self.tasks, stream)

    def v2_runner_on_ok(self, result):
        self._record(result)

    def v2_runner_on_failed(self, result, ignore_errors=False):
        self._record(result, failed=True)

    def v2_runner_on_skipped(self, result):
        self._record(result)

    def v2_runner_on_unreachable(self, result):
        self._record(result, failed=True)
