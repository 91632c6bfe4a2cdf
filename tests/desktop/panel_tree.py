"""The panel's accessibility tree as a screen reader walks it, shared by read-panel.py
(what the panel shows) and locate.py (where its controls are): the panel found on the
bus, the children of a node by role and accessible name, and the names themselves, taken
from the tests' table of the panel's texts (tests/panel-strings.sh)."""
import os
import re
import time

import pyatspi

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "panel-strings.sh")


def panel_string(name, tap=None):
    """A text from the tests' table of what the panel shows; %1 in it becomes TAP."""
    with open(TABLE, encoding="utf-8") as lines:
        for line in lines:
            found = re.match(r'^%s="(.*)"$' % name, line.rstrip("\n"))
            if found:
                text = found.group(1)
                return text if tap is None else text.replace("%1", str(tap))
    raise KeyError("%s is not in %s" % (name, TABLE))


APPLICATION = panel_string("WINDOW_TITLE")

ROLE_NAMES = {
    pyatspi.ROLE_FRAME: "window",
    pyatspi.ROLE_PANEL: "group",
    pyatspi.ROLE_PUSH_BUTTON: "button",
    pyatspi.ROLE_COMBO_BOX: "list",
    pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_LABEL: "label",
    pyatspi.ROLE_ALERT: "warning",
}


class NotFound(LookupError):
    """A node the tree should hold and does not, said in the user's words: its role, the
    names it was looked for by and where."""


def children(node):
    return [child for child in node if child is not None]


def named(node, role, name=None):
    """The children of NODE of ROLE, of the accessible name NAME, or of one of the names
    NAME lists, or of any name."""
    names = (name,) if isinstance(name, str) else name
    return [child for child in children(node)
            if child.getRole() == role and (names is None or child.name in names)]


def describe(role, name):
    what = ROLE_NAMES.get(role, str(role))
    if name is None:
        return "a %s" % what
    if not name:
        return "the %s" % what
    names = (name,) if isinstance(name, str) else name
    return "the %s %s" % (what, " or ".join("'%s'" % n for n in names))


def one(node, role, name=None):
    """The only child of NODE of ROLE and NAME (as named() takes it); NotFound, naming
    what was looked for and in what, when there is none or more than one."""
    found = named(node, role, name)
    if len(found) != 1:
        count = "not found" if not found else "%d found" % len(found)
        where = describe(node.getRole(), node.name)
        if not node.name:
            # A group of no name (a warning's row of buttons) is told by what holds it.
            where = "%s of no name in %s" % (where, describe(node.parent.getRole(), node.parent.name))
        raise NotFound("%s: %s in %s" % (count, describe(role, name), where))
    return found[0]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def application():
    """The panel's application on the accessibility bus, or None."""
    for candidate in children(pyatspi.Registry.getDesktop(0)):
        if candidate.name == APPLICATION:
            return candidate
    return None


def window(panel):
    """The panel's window in its application."""
    return one(panel, pyatspi.ROLE_FRAME, APPLICATION)


def wait_for_window(seconds):
    """The panel's window, once the panel is on the bus with it: its tree is built a
    moment after the window maps. None if it is not there within SECONDS."""
    deadline = time.monotonic() + seconds
    while True:
        panel = application()
        if panel is not None and named(panel, pyatspi.ROLE_FRAME, APPLICATION):
            return panel, window(panel)
        if time.monotonic() >= deadline:
            return panel, None
        time.sleep(0.05)
