#!/usr/bin/python3
# The system interpreter, where Debian installs python3-xlib.
"""Asks an X window to close, as a window manager does when the user clicks its close
button: sends it a WM_DELETE_WINDOW message. With --through-window-manager, asks the
window manager to close it instead (_NET_CLOSE_WINDOW), as a task bar or pager does; the
window manager then sends the message itself.
Usage: close-window.py [--through-window-manager] WINDOW_ID"""
import sys

from Xlib import X, display
from Xlib.protocol import event


def main() -> int:
    through_manager = sys.argv[1] == "--through-window-manager"
    window_id = int(sys.argv[-1], 0)
    d = display.Display()
    window = d.create_resource_object("window", window_id)
    if through_manager:
        # Source indication 2: a pager or task bar, which the user is behind.
        message = event.ClientMessage(window=window, client_type=d.intern_atom("_NET_CLOSE_WINDOW"),
                                      data=(32, [X.CurrentTime, 2, 0, 0, 0]))
        d.screen().root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    else:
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
