#!/usr/bin/python3
# The system interpreter, where Debian installs python3-xlib.
"""Waits until a window manager runs on the X server in DISPLAY and manages new windows:
maps a small window of its own and waits until the manager has framed it (reparented it
and set _NET_FRAME_EXTENTS), then destroys it. A manager names itself on the root window
before it has finished starting, and a window mapped meanwhile may never be managed, so
its name alone is not enough. openbox 3.6 reads X events into a queue of its own, and its
main loop wakes only for events still waiting in the X connection: one read there outside
its handling of events (as it fetches a timestamp) waits until another event comes. So
while none is framed, another window is mapped now and then, whose request wakes it.
Usage: wait-for-window-manager.py [SECONDS]"""
import select
import sys
import time

from Xlib import X, display

# How long a window waits to be framed before another is mapped beside it.
NUDGE_SECONDS = 2.0


def map_probe(d, root):
    probe = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                               event_mask=X.StructureNotifyMask | X.PropertyChangeMask)
    probe.set_wm_name("wait-for-window-manager.py")
    probe.map()
    d.flush()
    return probe


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 20.0
    d = display.Display()
    root = d.screen().root
    extents = d.intern_atom("_NET_FRAME_EXTENTS")
    # Each window mapped, by its id: the window, whether it is reparented, and whether framed.
    probes = {}
    deadline = time.monotonic() + seconds
    next_probe = time.monotonic()
    while time.monotonic() < deadline:
        if time.monotonic() >= next_probe:
            probe = map_probe(d, root)
            probes[probe.id] = [probe, False, False]
            next_probe = time.monotonic() + NUDGE_SECONDS
        while d.pending_events():
            event = d.next_event()
            state = probes.get(event.window.id) if hasattr(event, "window") else None
            if state is None:
                continue
            if event.type == X.ReparentNotify:
                state[1] = event.parent != root
            elif event.type == X.PropertyNotify and event.atom == extents:
                state[2] = True
        if any(reparented and framed for _, reparented, framed in probes.values()):
            for window, _, _ in probes.values():
                window.destroy()
            d.sync()
            return 0
        select.select([d], [], [], 0.1)
    print("wait-for-window-manager.py: no window manager framed a window within %g s (%d mapped)"
          % (seconds, len(probes)), file=sys.stderr)
    return 1


sys.exit(main())
