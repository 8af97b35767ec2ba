#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The patient's window as a screen reader and a switch reach it through AT-SPI:
# one window, no menu, no other person's name, every control named, and a close
# from the window system answered by the PIN's field in the same window, not by a
# dialog. Started by patient.sh inside a session bus on a virtual X server.
#   patient.py OTHER-PERSON HOST [ARGS...]
import importlib.util
import os
import sys
import time

# What the reusable walk already does (starting the host, waiting for its window,
# the controls without a name, pressing) is taken from it.
_spec = importlib.util.spec_from_file_location(
    "atspi_walk", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                               "accessibility", "atspi-walk.py"))
atspi_walk = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(atspi_walk)

MENUS = {"menu bar", "menu", "menu item", "popup menu", "page tab"}


def walk(node):
    yield node
    for child in atspi_walk.children(node):
        yield from walk(child)


def find(node, role, name):
    for n in walk(node):
        if n.getRoleName() == role and n.name == name:
            return n
    return None


def problems_of(app, other):
    windows = atspi_walk.top_levels(app)
    found = [] if len(windows) == 1 else [f"{len(windows)} windows instead of one"]
    for window in windows:
        found += atspi_walk.unnamed(window, set())[0]
    for node in walk(app):
        role = node.getRoleName()
        if role in MENUS:
            found.append(f"a {role} ({node.name!r})")
        texts = [node.name, node.description]
        try:
            texts.append(node.queryText().getText(0, -1))
        except Exception:
            pass
        if any(other in t for t in texts if t):
            found.append(f"{role} shows {other!r}")
    return found


def main():
    other = sys.argv[1]
    program = atspi_walk.start(sys.argv[2:])
    try:
        app, window = atspi_walk.wait_for_window("tivorn-host", "", program)
        found = problems_of(app, other)
        if find(window, "push button", "Ćwicz") is None:
            found.append("no button Ćwicz")
        # The therapist's way out: the PIN's field comes in the same window.
        exit_button = find(window, "push button", "Wyjście (terapeuta)")
        if exit_button is None:
            found.append("no button Wyjście (terapeuta)")
        else:
            atspi_walk.press(exit_button)
            time.sleep(1)
            found += [f"after Wyjście: {p}" for p in problems_of(app, other)]
            if find(window, "password text", "PIN terapeuty") is None:
                found.append("after Wyjście: no PIN field")
        for line in found:
            print(line)
        if found:
            return 1
        print("patient.py: one window, no menu, no other person, every control named")
        return 0
    finally:
        program.kill()
        program.wait()


if __name__ == "__main__":
    sys.exit(main())
