#!/usr/bin/python3
# The system interpreter, where Debian installs python3-pyatspi.
"""Prints where the panel's controls are, found by their accessible names through the
accessibility tree as a screen reader finds them, so that the scripts click a control by
what it is called rather than by where it was once drawn. Each line is a control's
rectangle in logical pixels relative to the client area of its own window, KEY X Y W H:
  combo1 ...    tap 1's quantity list (the list in the group "Quantity" of "TAP 1")
  enable1 ...   its "Enable Tap", reset1 its "Reset Tap", onoff1 its "Tap Off"/"Tap On"
                (and so on for taps 2 and 3)
With --ok W H, one line instead: ok X Y W H, the OK button of the expiry warnings shown
whose client area is W x H, relative to that (every such warning's is checked to be the
same, so a warning need not be told apart from another of its size on the bus).
A driver adds its own origin of that client area on the screen, which it knows on every
desktop. Fails, naming what it did not find, when a control is missing or the panel or a
warning is not on the bus within 10 seconds.
Usage: locate.py [--ok W H]"""
import sys
import time

import pyatspi

from panel_tree import NotFound, named, one, panel_string, showing, wait_for_window

TAPS = (1, 2, 3)


def rectangle(node, top):
    """NODE's rectangle relative to the client area of TOP, its window or warning.

    Both are read in the screen coordinates Qt gives (Qt 6.4 reports a control's place as
    its widget's mapToGlobal) and one is taken from the other: on Wayland, where Qt does
    not know where its window is, that origin is wrong, but the same for both, so the
    difference is right; Qt's decorations on GNOME's Wayland lie outside the client area
    and so outside both. Qt's own window-relative extents are not used: Qt 6.4 reckons
    them from the nearest ancestor of the window role only, which a warning (an alert) is
    not, and moves the left and top edges without the right and bottom ones, so a
    control's size comes out larger by its window's place."""
    inner = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    outer = top.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if inner.width <= 0 or inner.height <= 0:
        raise NotFound("%s '%s' has no size on the screen" % (node.getRoleName(), node.name))
    return inner.x - outer.x, inner.y - outer.y, inner.width, inner.height


def controls(frame):
    """The controls the scripts click, by key: KEY, the node."""
    on_off = (panel_string("TAP_OFF"), panel_string("TAP_ON"))
    for tap in TAPS:
        group = one(frame, pyatspi.ROLE_PANEL, panel_string("TAP_GROUP", tap))
        quantity = one(group, pyatspi.ROLE_PANEL, panel_string("QUANTITY"))
        yield "combo%d" % tap, one(quantity, pyatspi.ROLE_COMBO_BOX)
        yield "enable%d" % tap, one(group, pyatspi.ROLE_PUSH_BUTTON, panel_string("ENABLE_TAP"))
        yield "reset%d" % tap, one(group, pyatspi.ROLE_PUSH_BUTTON, panel_string("RESET_TAP"))
        yield "onoff%d" % tap, one(group, pyatspi.ROLE_PUSH_BUTTON, on_off)


def ok_button(panel, size, seconds):
    """The OK button's rectangle in the warnings of SIZE shown, the same in each."""
    deadline = time.monotonic() + seconds
    while True:
        shown = [alert for alert in named(panel, pyatspi.ROLE_ALERT) if showing(alert)]
        alerts = [alert for alert in shown if tuple(alert.queryComponent().getSize()) == size]
        if alerts or time.monotonic() >= deadline:
            break
        time.sleep(0.05)
    if not alerts:
        raise NotFound("no warning of %dx%d is shown on the accessibility bus (%s)" % (size + (
            ", ".join("%dx%d" % tuple(a.queryComponent().getSize()) for a in shown) or "none shown",)))
    places = set()
    for alert in alerts:
        # The button lies in the warning's row of buttons, a group of no name.
        row = one(alert, pyatspi.ROLE_PANEL)
        places.add(rectangle(one(row, pyatspi.ROLE_PUSH_BUTTON, panel_string("WARNING_OK")), alert))
    if len(places) != 1:
        raise NotFound("the warnings' OK buttons lie at different places: %s" % sorted(places))
    return places.pop()


def main(arguments) -> int:
    if arguments and not (len(arguments) == 3 and arguments[0] == "--ok" and
                          all(a.isdigit() for a in arguments[1:])):
        print(__doc__, file=sys.stderr)
        return 2
    panel, frame = wait_for_window(10)
    if frame is None:
        print("locate.py: the panel's window is not on the accessibility bus%s" %
              (" (the panel is, without it)" if panel is not None else ""), file=sys.stderr)
        return 1
    try:
        if arguments:
            lines = ["ok %d %d %d %d" % ok_button(panel, (int(arguments[1]), int(arguments[2])), 10)]
        else:
            lines = ["%s %d %d %d %d" % ((key,) + rectangle(node, frame)) for key, node in controls(frame)]
    except NotFound as error:
        print("locate.py: %s" % error, file=sys.stderr)
        return 1
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
