#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walks the AT-SPI tree of a program's window and of the dialogs its menus
open, and lists every control a screen reader could not name.

    atspi-walk.py --app NAME [--window TITLE] [--show "Menu/Item"]... [--open "Menu/Item"]...
                  [--skip NAME]...
                  -- PROGRAM ARGS...

Runs PROGRAM (with Qt's accessibility bridge on) on the display and the session
bus it is given (xvfb-run, dbus-run-session), waits for the application NAME and
its window TITLE (a title that starts so), walks it (again after each --show
item, such as another page), then opens each menu item
in turn, walks the dialog it shows and closes it with Escape. A dialog
without a default button (Enter) or that Escape does not close is listed too. Controls inside a part named by --skip (another's, such as
an embedded module's panel) are not checked. Exits 1 when a control has no name, 2 when something could not be
reached, 0 otherwise.
"""

import argparse
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# Roles a person operates or reads as a control; a screen reader says their names.
# (A view's scroll bars are read through the view.)
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_PAGE_TAB_LIST,
    pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
    pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX,
    pyatspi.ROLE_DATE_EDITOR,
}
CANCEL = ("Anuluj", "Zamknij", "Cancel", "Close")


def unreachable(why):
    print(f"atspi-walk: {why}", file=sys.stderr)
    sys.exit(2)


def wait_for(what, probe, seconds=60, program=None):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if program is not None and program.poll() is not None:
            unreachable(f"the program ended (exit {program.returncode}) before {what} appeared")
        found = probe()
        if found is not None:
            return found
        time.sleep(0.2)
    unreachable(f"{what} did not appear in {seconds} s")


def children(node):
    try:
        return [c for c in node if c is not None]
    except Exception:
        return []


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.name == name:
            return app
    return None


def top_levels(app):
    return children(app)


def path_of(node):
    parts = []
    while node is not None and node.getRole() != pyatspi.ROLE_APPLICATION:
        parts.append(f"{node.getRoleName()} '{node.name}'")
        node = node.parent
    return " / ".join(reversed(parts))


def unnamed(root, skip):
    """The controls under `root` without a name, and how many of those lie in the
    parts named in `skip` (left unchecked)."""
    found, skipped = [], 0
    stack = [(root, False)]
    while stack:
        node, inside_skip = stack.pop()
        try:
            role, name = node.getRole(), node.name.strip()
        except Exception:
            continue
        inside_skip = inside_skip or name in skip
        # A combo box's popup list is read through the combo box.
        in_combo = node.parent is not None and node.parent.getRole() == pyatspi.ROLE_COMBO_BOX
        if role in CONTROL_ROLES and not name and not in_combo:
            if inside_skip:
                skipped += 1
            else:
                found.append(f"without a name: {path_of(node)}")
        stack.extend((c, inside_skip) for c in children(node))
    return found, skipped


def menu_item(window, path):
    """The menu item at "Menu/Item" in the window's menu bar."""
    menus = (pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM,
             pyatspi.ROLE_POPUP_MENU)
    def search(node, names):
        for c in children(node):
            if c.getRole() not in menus:
                continue
            label = c.name.replace("&", "")
            if label == names[0] or (names[0] == "*" and c.getRole() == pyatspi.ROLE_MENU_ITEM
                                     and len(names) > 1):
                if len(names) == 1:
                    return c
                hit = search(c, names[1:])
            elif not label:
                hit = search(c, names)
            else:
                continue
            if hit is not None:
                return hit
        return None
    return search(window, path.split("/"))


def page_tab(window, name):
    """The page tab `name` of the window."""
    stack = [window]
    while stack:
        node = stack.pop()
        if node.getRole() == pyatspi.ROLE_PAGE_TAB and node.name.replace("&", "") == name:
            return node
        stack.extend(children(node))
    return None


def press(node):
    """Presses `node`; a modal dialog it opens may hold the answer back, so none is awaited long."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    index = next((i for i, n in enumerate(names) if n.lower() in ("press", "click", "activate")), 0)
    Atspi.set_timeout(1000, 15000)
    try:
        action.doAction(index)
    except GLib.GError:
        pass
    finally:
        Atspi.set_timeout(10000, 15000)


def buttons(root):
    found, stack = [], [root]
    while stack:
        node = stack.pop()
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            found.append(node)
        stack.extend(children(node))
    return found


def default_button(dialog):
    for b in buttons(dialog):
        if b.getState().contains(pyatspi.STATE_IS_DEFAULT):
            return b
    return None


def escape():
    pyatspi.Registry.generateKeyboardEvent(9, None, pyatspi.KEY_PRESSRELEASE)  # keycode of Escape


def cancel(dialog):
    """Presses the dialog's cancel button; False when it has none."""
    for b in buttons(dialog):
        if b.name.replace("&", "") in CANCEL:
            press(b)
            return True
    return False


def closed(probe, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if probe() is None:
            return True
        time.sleep(0.2)
    return False


def start(command):
    """Runs `command` with Qt's accessibility bridge on."""
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               QT_QPA_PLATFORM="xcb")
    return subprocess.Popen(command, env=env)


def wait_for_window(app_name, title, program):
    """The application `app_name` and its window whose title starts with `title`,
    once they are on the bus with their content."""
    app = wait_for(f"application {app_name}", lambda: find_app(app_name), program=program)
    def window():
        for w in top_levels(app):
            if w.name.startswith(title):
                return w
        return None
    found = wait_for(f"window {title}", window, program=program)
    time.sleep(1)  # the window's content comes in after the window
    return app, found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True, help="the application's AT-SPI name")
    parser.add_argument("--window", default="",
                        help="the start of the window's title (default: the first window)")
    parser.add_argument("--open", action="append", default=[],
                        help='a menu item: "Menu/Item", "*/Item" in whichever menu holds it')
    parser.add_argument("--show", action="append", default=[],
                        help='a menu item ("Menu/Item") or a page tab ("Page") that changes '
                             "the window: pressed, then the window is walked again")
    parser.add_argument("--skip", action="append", default=[],
                        help="a named part whose controls are not checked")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no program to run")

    program = start(command)
    problems = []
    try:
        app, main_window = wait_for_window(args.app, args.window, program)
        if main_window.getRole() not in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW):
            problems.append(f"{path_of(main_window)}: a window seen as {main_window.getRoleName()}")
        for path in [None] + args.show:
            if path is not None:
                item = menu_item(main_window, path) if "/" in path else page_tab(main_window, path)
                if item is None:
                    print(f"atspi-walk: no menu item or page tab {path}")
                    return 2
                press(item)
                time.sleep(1)
            found, skipped = unnamed(main_window, set(args.skip))
            problems += [p for p in found if p not in problems]
            print(f"{main_window.name}{' after ' + path if path else ''}: walked" +
                  (f" ({skipped} control(s) without a name left unchecked in {args.skip})"
                   if skipped else ""))
        for path in args.open:
            item = menu_item(main_window, path)
            if item is None:
                print(f"atspi-walk: no menu item {path}")
                return 2
            before = {id(w) for w in top_levels(app)}
            known = [w.name for w in top_levels(app)]
            press(item)
            def dialog():
                for w in top_levels(app):
                    if w.getRole() == pyatspi.ROLE_DIALOG or w.name not in known:
                        if w.name != main_window.name:
                            return w
                return None
            shown = wait_for(f"the dialog of {path}", dialog, 20)
            time.sleep(0.5)
            found, _ = unnamed(shown, set(args.skip))
            problems += found
            if default_button(shown) is None:
                problems.append(f"{path_of(shown)}: no default button for Enter")
            print(f"{path}: dialog '{shown.name}' walked")
            escape()
            if not closed(dialog, 5):
                problems.append(f"{path_of(shown)}: Escape does not close it")
                if not cancel(shown) or not closed(dialog, 20):
                    print(f"atspi-walk: {path}: the dialog cannot be closed")
                    return 2
    finally:
        for p in problems:
            print(p)
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
