#!/usr/bin/python3
"""Lists the inputs of Vornix's shown windows as a screen reader finds them through AT-SPI: one
line per field, list or button with its role and name, and the column headers of lists and
grids. Exits with 1 when an input has no name. With --focused it prints only the role and name
of the input that has the keyboard focus.

Run it on the D-Bus session of a Vornix started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, e.g.
    dbus-run-session -- sh -c 'QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 build/bin/Vornix & sleep 5;
                               /usr/bin/python3 scripts/a11y-names.py'
Needs python3-pyatspi and at-spi2-core (not needed to build or test Vornix).
"""
import sys

import pyatspi

INPUT_ROLES = {
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_DATE_EDITOR,
    pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_LIST,
    pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_TABLE,
    pyatspi.ROLE_TEXT,
    pyatspi.ROLE_TOGGLE_BUTTON,
    pyatspi.ROLE_TREE,
    pyatspi.ROLE_TREE_TABLE,
}
if hasattr(pyatspi, "ROLE_LIST_BOX"):
    INPUT_ROLES.add(pyatspi.ROLE_LIST_BOX)
VIEW_ROLES = {pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE}
if hasattr(pyatspi, "ROLE_LIST_BOX"):
    VIEW_ROLES.add(pyatspi.ROLE_LIST_BOX)


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def headers(node):
    """The column headers of a grid, as a reader announces them with each cell."""
    try:
        table = node.queryTable()
    except NotImplementedError:
        return None
    names = []
    for column in range(table.nColumns):
        header = table.getColumnHeader(column)
        names.append(header.name if header is not None else "")
    return names, table.nRows


def key_binding(node):
    """The key that works the input without the focus, when it has one."""
    try:
        action = node.queryAction()
        for i in range(action.nActions):
            key = action.getKeyBinding(i)
            if key:
                return key
    except Exception:
        pass
    return ""


def walk(node, depth, unnamed):
    for child in node:
        if child is None or not showing(child):
            continue
        role = child.getRole()
        if role in INPUT_ROLES:
            name = child.name.strip()
            key = key_binding(child) if role == pyatspi.ROLE_PUSH_BUTTON else ""
            print("  " * depth + f"{child.getRoleName()}: {name if name else '<no name>'}" + (f" [{key}]" if key else ""))
            if not name:
                unnamed.append(child.getRoleName())
            if role in VIEW_ROLES:
                grid = headers(child)
                if grid and any(grid[0]):
                    print("  " * (depth + 1) + f"columns: {' | '.join(grid[0])} ({grid[1]} rows)")
                continue  # the cells are the view's items, not inputs of their own
        if role in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_DATE_EDITOR):
            continue  # a box's own text field is part of the box
        if role not in INPUT_ROLES and role not in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC) and child.name.strip():
            print("  " * depth + f"{child.getRoleName()}: {child.name.strip()}")  # a named group
        walk(child, depth + 1, unnamed)


def focused(node):
    for child in node:
        if child is None or not showing(child):
            continue
        if child.getState().contains(pyatspi.STATE_FOCUSED):
            return child
        found = focused(child)
        if found is not None:
            return found
    return None


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    program = args[0] if args else "Vornix"
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [app for app in desktop if app is not None and app.name.lower() == program.lower()]
    if not apps:
        print(f"{program} is not on the accessibility bus", file=sys.stderr)
        return 2
    if "--focused" in sys.argv:
        for app in apps:
            node = focused(app)
            if node is not None:
                print(f"{node.getRoleName()}: {node.name}")
                return 0
        return 1
    unnamed = []
    for app in apps:
        for window in app:
            if window is None or not showing(window):
                continue
            print(f"{window.getRoleName()}: {window.name}")
            walk(window, 1, unnamed)
    if unnamed:
        print(f"{len(unnamed)} inputs without a name: {', '.join(unnamed)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
