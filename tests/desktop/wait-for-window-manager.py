#!/usr/bin/python3
# The system interpreter, where Debian installs python3-xlib.
"""Waits until a window manager runs on the X server in DISPLAY and manages new windows:
maps a small window of its own and waits until the manager has framed it (reparented it
and set _NET_FRAME_EXTENTS), then destroys it. A manager names itself on the root window
before it has finished starting, and a window mapped meanwhile may never be managed, so
its name alone is not enough. Usage: wait-for-window-manager.py [SECONDS]"""
import select
import sys

from Xlib import X, display


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 20.0
    d = display.Display()
    root = d.screen().root
    extents = d.intern_atom("_NET_FRAME_EXTENTS")
    probe = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                               event_mask=X.StructureNotifyMask | X.PropertyChangeMask)
    probe.set_wm_name("wait-for-window-manager.py")
    probe.map()
    d.flush()
    reparented = framed = False
    deadline_polls = int(seconds * 10)
    for _ in range(deadline_polls):
        while d.pending_events():
            event = d.next_event()
            if event.type == X.ReparentNotify and event.window == probe:
                reparented = event.parent != root
            elif event.type == X.PropertyNotify and event.atom == extents:
                framed = True
        if reparented and framed:
            probe.destroy()
            d.sync()
            return 0
        select.select([d], [], [], 0.1)
    print("wait-for-window-manager.py: no window manager framed a window within %g s" % seconds,
          file=sys.stderr)
    return 1


sys.exit(main())
