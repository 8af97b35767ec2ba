#!/usr/bin/python3
# Every control of the host's window, its two pages and its dialogs has an accessible
# name, as a screen reader reads them through AT-SPI. Started by run.sh inside a
# session bus on a virtual X server: starts the host, walks its tree, opens each
# dialog from its menu, walks it and closes it, and lists every control without a
# name (exit 1), or says that all have one (exit 0).
#   controls.py HOST [ARGS...]
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

# What a person operates; labels, fillers and the scroll bars of a view are not.
CONTROLS = {
    "push button", "toggle button", "check box", "radio button", "combo box", "text",
    "spin button", "page tab", "slider", "menu item", "table", "tree table",
    "date editor", "password text", "entry",
}
# The exercise module's own settings panel is the module's, not the host's.
MODULE_PANEL = "Ustawienia ćwiczenia"
# The dialogs, by the menu item that opens them, and the button that closes them.
DIALOGS = [
    ("Dodaj osobę…", "Anuluj"),
    ("Dane osoby…", "Anuluj"),
    ("Dane gabinetu…", "Anuluj"),
    ("Wartości startowe ćwiczenia…", "Anuluj"),
    ("Baza danych…", "Anuluj"),
    ("Klawisze…", None),
    ("O programie…", "OK"),
]


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def find(node, role, name):
    if node.getRoleName() == role and node.name == name:
        return node
    for child in children(node):
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def unnamed(node, where, out, parent_role=""):
    role = node.getRoleName()
    if node.name == MODULE_PANEL:
        return
    # A combo box's list and a menu's items name themselves through their parent.
    if role in CONTROLS and not node.name.strip() and parent_role != "combo box":
        out.append(f"{where}: {role} without a name")
    for child in children(node):
        unnamed(child, where, out, role)


def press(node):
    # A dialog opened by the action runs until it is closed: its reply never comes in time.
    try:
        node.queryAction().doAction(0)
    except Exception:
        pass


def main():
    host = sys.argv[1:]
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
            print("controls.py: the host did not appear on the accessibility bus")
            return 2
        time.sleep(1)
        Atspi.set_timeout(700, 700)
        missing = []
        window = app.getChildAtIndex(0)
        unnamed(window, "window, page Trening", missing)
        history = find(window, "page tab", "Historia")
        if history is None:
            missing.append("window: no page tab Historia")
        else:
            press(history)
            time.sleep(1)
            unnamed(window, "window, page Historia", missing)
            press(find(window, "page tab", "Trening"))
        for item, close in DIALOGS:
            entry = find(window, "menu item", item)
            if entry is None:
                missing.append(f"menu: no item {item}")
                continue
            press(entry)
            dialog = None
            for _ in range(50):
                time.sleep(0.1)
                if app.childCount > 1:
                    dialog = app.getChildAtIndex(app.childCount - 1)
                    break
            if dialog is None:
                missing.append(f"{item}: no dialog came")
                continue
            time.sleep(0.3)
            unnamed(dialog, f"dialog {dialog.name!r}", missing)
            buttons = [b for b in (find(dialog, "push button", n) for n in
                                   ([close] if close else ["Zamknij", "Close", "OK"])) if b]
            if not buttons:
                missing.append(f"{item}: no button to close it")
                return report(missing)
            press(buttons[0])
            for _ in range(50):
                time.sleep(0.1)
                if app.childCount == 1:
                    break
        return report(missing)
    finally:
        proc.kill()
        proc.wait()


def report(missing):
    for line in missing:
        print(line)
    if missing:
        return 1
    print("controls.py: every control has a name")
    return 0


if __name__ == "__main__":
    sys.exit(main())
