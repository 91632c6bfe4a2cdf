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
import os
import re
import sys

import pyatspi


def panel_string(name):
    """A text from the tests' table of what the panel shows (tests/panel-strings.sh)."""
    table = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "panel-strings.sh")
    with open(table, encoding="utf-8") as lines:
        for line in lines:
            found = re.match(r'^%s="(.*)"$' % name, line.rstrip("\n"))
            if found:
                return found.group(1)
    raise KeyError(name)


APPLICATION = panel_string("WINDOW_TITLE")


def children(node):
    return [child for child in node if child is not None]


def named(node, role, name=None):
    return [child for child in children(node)
            if child.getRole() == role and (name is None or child.name == name)]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def read(application):
    lines = []
    window = named(application, pyatspi.ROLE_FRAME, APPLICATION)[0]
    for tap in (1, 2):
        group = named(window, pyatspi.ROLE_PANEL, "TAP %d" % tap)[0]
        onoff = [b.name for b in named(group, pyatspi.ROLE_PUSH_BUTTON) if b.name in ("Tap Off", "Tap On")]
        lines.append("onoff%d %s" % (tap, onoff[0] if len(onoff) == 1 else "?"))
        dio = named(window, pyatspi.ROLE_PANEL, "TAP %d DIO" % tap)[0]
        indicator = [label.name for label in named(dio, pyatspi.ROLE_LABEL) if label.name != "Brew Solenoid"]
        lines.append("indicator%d %s" % (tap, indicator[0] if len(indicator) == 1 else "?"))
        remaining = named(group, pyatspi.ROLE_TEXT, "Remaining")[0]
        lines.append("remaining%d %s" % (tap, text_of(remaining)))
        quantity = named(named(group, pyatspi.ROLE_PANEL, "Quantity")[0], pyatspi.ROLE_COMBO_BOX)[0]
        lines.append("quantity%d %s" % (tap, text_of(named(quantity, pyatspi.ROLE_TEXT)[0])))
    lines.append("size %s %d %d" % ((APPLICATION,) + tuple(window.queryComponent().getSize())))
    for alert in named(application, pyatspi.ROLE_ALERT):
        if showing(alert):
            lines.append("size %s %d %d" % ((alert.name,) + tuple(alert.queryComponent().getSize())))
            texts = [label.name for label in named(alert, pyatspi.ROLE_LABEL) if label.name.startswith("The Tap")]
            lines.append("warning %s" % (texts[0] if texts else "?"))
    return lines


def main() -> int:
    for application in children(pyatspi.Registry.getDesktop(0)):
        if application.name == APPLICATION:
            try:
                print("\n".join(read(application)))
            except (IndexError, LookupError) as error:
                print("read-panel.py: the panel's tree is not as expected: %s" % error, file=sys.stderr)
                return 1
            return 0
    print("read-panel.py: the panel is not on the accessibility bus", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
