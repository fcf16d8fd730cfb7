#!/usr/bin/python3
"""What a screen reader meets in the launcher, through the desktop's accessibility bus (AT-SPI).

  screen-reader.py tree          each object of the launcher's windows that shows, one a line:
                                 "role | name | description | actions", indented by depth, a line end in a
                                 text shown as \\n
  screen-reader.py press NAME    presses the push button named NAME through its first action
  screen-reader.py focused       the role and name of the object that has the keyboard
  screen-reader.py listen FILE   writes what the launcher tells screen readers of new names, descriptions, tabs
                                 chosen and where the keyboard went to FILE, one "event | role | name" a line,
                                 until it is ended
"""
import signal
import sys

import pyatspi
from gi.repository import GLib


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
    elif command == "listen":
        heard = open(sys.argv[2], "a", buffering=1)

        def hear(event):
            try:
                if event.host_application is None or event.host_application.name != "quickshelf":
                    return
                if event.type == "object:state-changed:focused" and not event.detail1:
                    return  # the keyboard left it: where it went comes with its own event
                source = event.source
                heard.write(f"{event.type} | {source.getRoleName()} | {source.name}\n")
            except GLib.GError:
                pass  # told of an object that has gone meanwhile (a closed dialog's): nothing to hear of it

        for kind in ("object:property-change:accessible-name", "object:property-change:accessible-description",
                     "object:state-changed:selected", "object:state-changed:focused"):
            pyatspi.Registry.registerEventListener(hear, kind)
        heard.write("listening\n")
        signal.signal(signal.SIGTERM, signal.SIG_DFL)  # ended by the check, in the middle of the loop
        pyatspi.Registry.start()
    elif command == "focused":
        for _, node in walk(app):
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                print(f"{node.getRoleName()} | {node.name}")
                return
        sys.exit("nothing has the keyboard")
    else:
        sys.exit(__doc__)


main()
