#!/usr/bin/python3
"""Prints a program's windows as a screen reader reads them, over the accessibility bus (AT-SPI):
one object a line, depth first, as its role, name, description and states, tab-separated.

Usage: accessibletree.py PID [WINDOW-NAME]
PID is the program's process; with WINDOW-NAME only that window and what it holds. Fails when
the program is not on the bus, or has no such window, yet.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402 (after the version it needs)


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def line(node):
    states = ",".join(s.value_nick for s in node.get_state_set().get_states())
    fields = (node.get_role_name(), node.get_name(), node.get_description(), states)
    return "\t".join((f or "").replace("\t", " ").replace("\n", " ") for f in fields)


def walk(node, out):
    out.append(line(node))
    for child in children(node):
        walk(child, out)


def main():
    pid, window = int(sys.argv[1]), sys.argv[2] if len(sys.argv) > 2 else None
    for app in children(Atspi.get_desktop(0)):
        if app.get_process_id() != pid:
            continue
        out = []
        for top in children(app):
            if window in (None, top.get_name()):
                walk(top, out)
        if not out:
            return 1
        print("\n".join(out))
        return 0
    return 1


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Exception as error:  # an object gone while it was read: the caller asks again
        print("accessibletree.py: %s" % error, file=sys.stderr)
        sys.exit(1)
