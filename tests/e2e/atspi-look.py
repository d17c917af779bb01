#!/usr/bin/python3
"""Looks at the running ticker through the accessibility bus (AT-SPI), as a screen reader would.

    atspi-look.py tree               prints the ticker's accessible tree (for the log)
    atspi-look.py check-strip        the strip window, its named buttons and its list of headlines
    atspi-look.py check-menu EXE     a second start EXE --command headlines ends with status 0 and
                                     opens the Headlines menu with headlines and its commands

Ends with status 0 when what was asked is there, 1 otherwise (saying what was missing).
"""
import sys

import pyatspi


def ticker_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "zavnews":
            return app
    return None


def walk(node, depth=0, limit=6):
    yield depth, node
    if depth >= limit:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1, limit)


def find(app, role, name=None):
    return [n for _, n in walk(app) if n.getRoleName() == role and (name is None or n.name == name)]


def print_tree(app):
    for depth, node in walk(app):
        print("  " * depth + f"[{node.getRoleName()}] {node.name!r}")


def check_strip(app, expect):
    missing = []
    frames = [n for _, n in walk(app, limit=1) if n.name == expect["window"]]
    if not frames:
        missing.append(f"a window named {expect['window']!r}")
    buttons = {n.name for n in find(app, "push button")}
    for name in expect["buttons"]:
        if name not in buttons:
            missing.append(f"a button named {name!r} (buttons: {sorted(buttons)})")
    lists = find(app, "list", expect["list"])
    if not lists:
        missing.append(f"a list named {expect['list']!r}")
    else:
        items = [lists[0].getChildAtIndex(i) for i in range(lists[0].childCount)]
        names = [i.name for i in items if i is not None and i.getRoleName() == "list item"]
        print(f"the strip's list holds {len(names)} headlines, first: {names[:3]}")
        if not names or any(not n.strip() for n in names):
            missing.append("headlines with names in the strip's list")
        on_screen = [i for i in items if i is not None and i.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width > 0]
        if len(on_screen) != len(items):
            missing.append("a place on the screen for every headline")
    return missing


def check_menu(exe, expect):
    """Runs `exe --command headlines` and listens, as a screen reader does, for the entry that
    takes the focus in the menu that opens: Qt lists no pop-up among an application's windows, a
    reader learns of an open menu from the focus moving into it."""
    import subprocess

    from gi.repository import GLib

    seen = {"entries": None, "status": None}

    def on_event(event):
        node = event.source
        if node is None or seen["entries"] is not None:
            return
        if node.getRoleName() not in ("menu item", "check menu item", "menu"):
            return
        menu = node.parent
        if menu is None or menu.name != expect["menu"]:
            return
        seen["entries"] = [menu.getChildAtIndex(i).name for i in range(menu.childCount)]
        GLib.idle_add(pyatspi.Registry.stop)

    def run_command():
        seen["status"] = subprocess.run([exe, "--command", "headlines"], timeout=20).returncode
        return False

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused", "object:state-changed:selected",
                                           "focus:")
    GLib.timeout_add(500, run_command)
    GLib.timeout_add_seconds(15, pyatspi.Registry.stop)
    pyatspi.Registry.start()
    missing = []
    if seen["status"] != 0:
        missing.append(f"status 0 from --command headlines (it was {seen['status']})")
    entries = seen["entries"]
    if entries is None:
        return missing + [f"focus moving into a menu named {expect['menu']!r}"]
    print(f"the Headlines menu offers: {entries}")
    missing += [f"the entry {e!r}" for e in expect["commands"] if e not in entries]
    headlines = [e for e in entries if e and e not in expect["commands"] and e != expect["categories"]]
    if not headlines:
        missing.append("at least one headline in the Headlines menu")
    return missing


EXPECT = {
    "window": "QuarraNews news ticker",
    "buttons": ["Close", "Refresh", "Help", "Play/Pause", "Forward", "Back", "Categories"],
    "list": "Headlines of the strip",
    "menu": "Headlines",
    "commands": ["Stop", "Refresh", "Settings", "Close"],
    "categories": "Categories",
}


def main():
    app = ticker_app()
    if app is None:
        print("no application named zavnews on the accessibility bus")
        return 1
    what = sys.argv[1] if len(sys.argv) > 1 else "tree"
    if what == "tree":
        print_tree(app)
        return 0
    missing = check_strip(app, EXPECT) if what == "check-strip" else check_menu(sys.argv[2], EXPECT)
    for m in missing:
        print("missing:", m)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
