"""Prints what an assistive technology sees of a program through AT-SPI, and presses a button.

Usage: accessible_tree.py PROCESS-ID [--press NAME]
Prints one line per accessible object of the program's application, depth first:
"DEPTH|ROLE|NAME|ACTIONS" (the role as AT-SPI names it, the actions' names joined by commas).
With --press, performs the first action of the first push button of that name and prints
"pressed NAME" (exit code 3 when there is none).
"""
import sys

import pyatspi


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def walk(node, depth, out, limit=400):
    if node is None or len(out) >= limit:
        return
    try:
        action = node.queryAction()
        actions = ",".join(action.getName(i) for i in range(action.nActions))
    except NotImplementedError:
        actions = ""
    out.append((depth, node.getRoleName(), node.name or "", actions, node))
    for index in range(min(node.childCount, 200)):
        walk(node.getChildAtIndex(index), depth + 1, out, limit)


def main():
    pid = int(sys.argv[1])
    press = sys.argv[3] if len(sys.argv) > 3 and sys.argv[2] == "--press" else None
    application = application_of(pid)
    if application is None:
        print("no application of process %d" % pid)
        return 2
    nodes = []
    walk(application, 0, nodes)
    for depth, role, name, actions, _ in nodes:
        print("%d|%s|%s|%s" % (depth, role, name, actions))
    if press is not None:
        for _, role, name, _, node in nodes:
            if role == "push button" and name == press:
                node.queryAction().doAction(0)
                print("pressed " + press)
                return 0
        return 3
    return 0


if __name__ == "__main__":
    sys.exit(main())
