#!/usr/bin/python3
# The system interpreter, where Debian installs python3-pyatspi.
"""Prints what the panel shows, read through its accessibility tree as a screen reader
reads it, so the same reading serves on every desktop, X11 or Wayland. One line each:
  onoff1 Tap On        the on/off buttons' captions (taps 1 and 2)
  indicator1 OFF       the solenoid indicators' captions
  remaining1 100       the remaining boxes' texts
  quantity1 2 Litre    the quantity lists' edit texts
  warning The Tap #1 Serving Has Expired    each expiry warning shown, oldest first
  size Quorvel Example 659 589    the size of the window and of each warning shown
Fails if the panel is not on the accessibility bus. Usage: read-panel.py"""
import sys

import pyatspi

from panel_tree import APPLICATION, NotFound, application, named, one, panel_string, showing, text_of, window

ON_OFF = (panel_string("TAP_OFF"), panel_string("TAP_ON"))
WARNING_TEXTS = [panel_string("WARNING_TEXT", tap) for tap in (1, 2, 3)]


def read(panel):
    lines = []
    frame = window(panel)
    for tap in (1, 2):
        group = one(frame, pyatspi.ROLE_PANEL, panel_string("TAP_GROUP", tap))
        onoff = [b.name for b in named(group, pyatspi.ROLE_PUSH_BUTTON, ON_OFF)]
        lines.append("onoff%d %s" % (tap, onoff[0] if len(onoff) == 1 else "?"))
        dio = one(frame, pyatspi.ROLE_PANEL, panel_string("DIO_GROUP", tap))
        caption = panel_string("BREW_SOLENOID")
        indicator = [label.name for label in named(dio, pyatspi.ROLE_LABEL) if label.name != caption]
        lines.append("indicator%d %s" % (tap, indicator[0] if len(indicator) == 1 else "?"))
        remaining = one(group, pyatspi.ROLE_TEXT, panel_string("REMAINING"))
        lines.append("remaining%d %s" % (tap, text_of(remaining)))
        quantity = one(one(group, pyatspi.ROLE_PANEL, panel_string("QUANTITY")), pyatspi.ROLE_COMBO_BOX)
        lines.append("quantity%d %s" % (tap, text_of(one(quantity, pyatspi.ROLE_TEXT))))
    lines.append("size %s %d %d" % ((APPLICATION,) + tuple(frame.queryComponent().getSize())))
    for alert in named(panel, pyatspi.ROLE_ALERT):
        if showing(alert):
            lines.append("size %s %d %d" % ((alert.name,) + tuple(alert.queryComponent().getSize())))
            texts = named(alert, pyatspi.ROLE_LABEL, WARNING_TEXTS)
            lines.append("warning %s" % (texts[0].name if texts else "?"))
    return lines


def main() -> int:
    panel = application()
    if panel is None:
        print("read-panel.py: the panel is not on the accessibility bus", file=sys.stderr)
        return 1
    try:
        print("\n".join(read(panel)))
    except (NotFound, LookupError) as error:
        print("read-panel.py: the panel's tree is not as expected: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
