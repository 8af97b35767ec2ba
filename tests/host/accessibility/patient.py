#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The patient's window as a screen reader and a switch reach it through AT-SPI:
# one window, no menu, no other person's name, every control named, and a close
# from the window system answered by the PIN's field in the same window, not by a
# dialog. Started by patient.sh inside a session bus on a virtual X server.
#   patient.py OTHER-PERSON HOST [ARGS...]
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

CONTROLS = {
    "push button", "toggle button", "check box", "radio button", "combo box", "text",
    "spin button", "page tab", "slider", "menu item", "table", "tree table",
    "date editor", "password text", "entry",
}
MENUS = {"menu bar", "menu", "menu item", "popup menu", "page tab"}


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(node, role, name):
    for n in walk(node):
        if n.getRoleName() == role and n.name == name:
            return n
    return None


def press(node):
    try:
        node.queryAction().doAction(0)
    except Exception:
        pass


def problems_of(app, other):
    found = []
    if app.childCount != 1:
        found.append(f"{app.childCount} windows instead of one")
    for node in walk(app):
        role = node.getRoleName()
        if role in MENUS:
            found.append(f"a {role} ({node.name!r})")
        if role in CONTROLS and not node.name.strip():
            found.append(f"{role} without a name")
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
    host = sys.argv[2:]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    proc = subprocess.Popen(host, env=env)
    try:
        app = None
        for _ in range(150):
            time.sleep(0.2)
            for a in pyatspi.Registry.getDesktop(0):
                if a is not None and a.name == "tivorn-host" and a.childCount > 0:
                    app = a
            if app is not None:
                break
        if app is None:
            print("patient.py: the host did not appear on the accessibility bus")
            return 2
        time.sleep(1)
        Atspi.set_timeout(700, 700)
        found = problems_of(app, other)
        window = app.getChildAtIndex(0)
        if find(window, "push button", "Ćwicz") is None:
            found.append("no button Ćwicz")
        # The therapist's way out: the PIN's field comes in the same window.
        exit_button = find(window, "push button", "Wyjście (terapeuta)")
        if exit_button is None:
            found.append("no button Wyjście (terapeuta)")
        else:
            press(exit_button)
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
        proc.kill()
        proc.wait()


if __name__ == "__main__":
    sys.exit(main())
