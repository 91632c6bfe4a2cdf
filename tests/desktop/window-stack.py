#!/usr/bin/python3
# The system interpreter, where Debian installs python3-xlib.
"""Prints the mapped top-level windows of the X server, bottom of the stack first, one id
a line: the clients a window manager lists in _NET_CLIENT_LIST_STACKING, or, with no
window manager, the viewable children of the root window. Usage: window-stack.py"""
import sys

from Xlib import X, display


def managed_stack(d, root):
    check = root.get_full_property(d.intern_atom("_NET_SUPPORTING_WM_CHECK"), X.AnyPropertyType)
    stacking = root.get_full_property(d.intern_atom("_NET_CLIENT_LIST_STACKING"), X.AnyPropertyType)
    if check is None or stacking is None:
        return None
    return list(stacking.value)


def bare_stack(root):
    return [child.id for child in root.query_tree().children
            if child.get_attributes().map_state == X.IsViewable]


def main() -> int:
    d = display.Display()
    root = d.screen().root
    stack = managed_stack(d, root)
    for window in stack if stack is not None else bare_stack(root):
        print(window)
    d.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
