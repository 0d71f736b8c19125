#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Prints how many calls a callgrind output file records to the functions whose names start with
PREFIX.   callgrind_calls.py FILE PREFIX"""
import re
import sys

path, prefix = sys.argv[1], sys.argv[2]
names = {}
calls = 0
target = None
for line in open(path, errors="replace"):
    match = re.match(r"c?fn=\((\d+)\)(?: (.*))?", line)
    if match:
        number, name = match.groups()
        if name:
            names[number] = name.strip()
        target = names.get(number, "") if line.startswith("cfn=") else None
        continue
    if line.startswith("calls=") and target is not None and target.startswith(prefix):
        calls += int(line.split("=")[1].split()[0])
print(calls)
