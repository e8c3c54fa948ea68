#!/usr/bin/env python3
"""A screen reader's view of QV-27 over AT-SPI: finds the keys by their accessible names,
presses them through their actions, and reads the indicator's text and the changes it reports.

    atspi_client.py KEY... EXPECTED      e.g.  atspi_client.py 7 В↑ 8 + 15

Exits 0 when the indicator reads EXPECTED after the keys and reported that reading as a name
change, 1 otherwise (with what it found on standard output)."""
import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAMES = ("qv27", "QV-27")


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def find_app(timeout):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name in APP_NAMES:
                return app
        time.sleep(0.2)
    return None


def main():
    *keys, expected = sys.argv[1:]
    app = find_app(30)
    if app is None:
        print("FAIL: no application named qv27 on the accessibility bus")
        return 1
    buttons, indicator = {}, None
    for node in walk(app):
        role = node.getRole()
        if role == pyatspi.ROLE_PUSH_BUTTON and node.name:
            buttons.setdefault(node.name, node)
        elif node.description == "Индикатор" and role != pyatspi.ROLE_PUSH_BUTTON:
            indicator = node
    if indicator is None:
        print("FAIL: no indicator (a text described as «Индикатор»)")
        return 1
    missing = [k for k in keys if k not in buttons]
    if missing:
        print("FAIL: no key named", missing, "among", sorted(buttons))
        return 1
    print("found", len(buttons), "keys; indicator role:", indicator.getRoleName())

    heard = []

    def on_name(event):
        if event.source is not None and event.source.description == "Индикатор":
            heard.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    loop = GLib.MainLoop()
    pending = list(keys)

    def press_next():
        if not pending:
            GLib.timeout_add(1500, loop.quit)
            return False
        key = pending.pop(0)
        action = buttons[key].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        index = names.index("Press") if "Press" in names else 0
        action.doAction(index)
        return True

    GLib.timeout_add(300, press_next)
    GLib.timeout_add(20000, loop.quit)  # whatever happens, end
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")

    reading = indicator.name
    print("indicator reads:", repr(reading), "; changes heard:", heard)
    if reading != expected:
        print("FAIL: expected", repr(expected))
        return 1
    if expected not in heard:
        print("FAIL: the change to", repr(expected), "was not reported")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
