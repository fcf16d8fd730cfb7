#!/usr/bin/python3
"""What a screen reader meets in the launcher, through the desktop's accessibility bus (AT-SPI).

  screen-reader.py tree          each object of the launcher's windows that shows, one a line:
                                 "role | name | description | actions", indented by depth, a line end in a
                                 text shown as \\n
  screen-reader.py press NAME    presses the push button named NAME through its first action
  screen-reader.py focused       the role and name of the object that has the keyboard
"""
import sys

import pyatspi


def launcher():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "quickshelf":
            return app
    sys.exit("no application named quickshelf on the accessibility bus")


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def walk(node, depth=0):
    yield depth, node
    for child in node:
        if child is not None and showing(child):
            yield from walk(child, depth + 1)


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else "tree"
    app = launcher()
    if command == "tree":
        for depth, node in walk(app):
            fields = [node.getRoleName(), node.name, node.description, ",".join(actions(node))]
            print("  " * depth + " | ".join(field.replace("\n", "\\n") for field in fields))
    elif command == "press":
        for _, node in walk(app):
            if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == sys.argv[2]:
                node.queryAction().doAction(0)
                return
        sys.exit(f"no push button named {sys.argv[2]!r}")
    elif command == "focused":
        for _, node in walk(app):
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                print(f"{node.getRoleName()} | {node.name}")
                return
        sys.exit("nothing has the keyboard")
    else:
        sys.exit(__doc__)


main()
