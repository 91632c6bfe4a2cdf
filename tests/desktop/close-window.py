#!/usr/bin/python3
# The system interpreter, where Debian installs python3-xlib.
"""Asks an X window to close, as a window manager does when the user clicks its close
button: sends it a WM_DELETE_WINDOW message. (To ask the window manager instead, as a task
bar does, the scripts use wmctrl -i -c.)
Usage: close-window.py WINDOW_ID"""
import sys

from Xlib import X, display
from Xlib.protocol import event


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    d = display.Display()
    window = d.create_resource_object("window", int(sys.argv[1], 0))
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    message = event.ClientMessage(window=window, client_type=protocols,
                                  data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    # A round trip before hanging up: a server that sees the connection close before it
    # has read the request drops the request with the connection. (Xlib's XCloseDisplay
    # syncs for the same reason; this library's close does not.)
    d.sync()
    d.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
