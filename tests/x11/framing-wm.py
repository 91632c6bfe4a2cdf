#!/usr/bin/python3
# The system interpreter, where Debian installs python3-xlib.
"""A small reparenting window manager for the X server tests. It frames each window as
openbox does, with borders of 1 px and a title bar of 22 px, and keeps the client where
the client asks to stand (static gravity, which Qt asks for).

  prompt  frames each window wholly before the client can see any of it.
  late    frames the first dialog (a window transient for another) as openbox does on a
          busy machine: the frame is made where the client stands and the client is moved
          into it below the title bar; only once the client has read its place there (it
          answers a ping sent after the move) is the frame moved up to its place. The
          client's place on the screen is then the one it asked for, so, as under openbox,
          it is sent no event of that last move.
  stale   frames the first dialog so that the place Qt last read its frame at holds a
          frame half made: the client is moved within a frame round where it stands, its
          title bar not yet made room for, and Qt reads that frame's margins as it handles
          the move; the frame is then finished round the client, which stays where it
          stands on the screen, so that Qt, which reads a window's margins again only as
          the window moves or is resized, is told nothing that would correct them.

Once a window is framed and mapped, and the client has handled what that told it (two pings
answered in turn: the second reaches the client only after it has acted on the first's
batch), it prints "framed ID dialog|window". Prints "managing" once it has the screen.
Usage: framing-wm.py prompt|late|stale"""
import sys

from Xlib import X, Xatom, display, error
from Xlib.protocol import event

LEFT, RIGHT, TOP, BOTTOM = 1, 1, 22, 1


class FramingWm:
    def __init__(self, mode):
        self.mode = mode
        self.late = mode in ("late", "stale")
        self.d = display.Display()
        self.screen = self.d.screen()
        self.root = self.screen.root
        self.atom = {name: self.d.intern_atom(name) for name in (
            "WM_PROTOCOLS", "_NET_WM_PING", "_NET_FRAME_EXTENTS", "_NET_SUPPORTED",
            "_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "UTF8_STRING")}
        self.frames = {}  # client id: frame
        self.deferred = []
        self.pings = 0

    def take_screen(self):
        # A client that goes leaves requests of this manager's for its windows failing.
        self.d.set_error_handler(self.ignore_gone_windows)
        self.root.change_attributes(
            event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        check = self.root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
        for window in (self.root, check):
            window.change_property(self.atom["_NET_SUPPORTING_WM_CHECK"], Xatom.WINDOW, 32,
                                   [check.id])
        check.change_property(self.atom["_NET_WM_NAME"], self.atom["UTF8_STRING"], 8,
                              b"framing-wm")
        self.root.change_property(self.atom["_NET_SUPPORTED"], Xatom.ATOM, 32,
                                  [self.atom["_NET_FRAME_EXTENTS"],
                                   self.atom["_NET_SUPPORTING_WM_CHECK"]])
        self.d.sync()
        print("managing", flush=True)

    @staticmethod
    def ignore_gone_windows(err, request):
        if not isinstance(err, (error.BadWindow, error.BadDrawable)):
            print(f"X error: {err}", file=sys.stderr)

    def next_event(self):
        return self.deferred.pop(0) if self.deferred else self.d.next_event()

    # A ping the client answers once it has handled every event sent to it before; events
    # for others meanwhile are handled after.
    def round_trip(self, client):
        self.pings += 1
        stamp = self.pings
        ping = event.ClientMessage(window=client, client_type=self.atom["WM_PROTOCOLS"],
                                   data=(32, [self.atom["_NET_WM_PING"], stamp, client.id, 0, 0]))
        client.send_event(ping, event_mask=X.NoEventMask)
        self.d.flush()
        while True:
            e = self.d.next_event()
            if (e.type == X.ClientMessage and e.window == self.root and
                    e.data[1][0] == self.atom["_NET_WM_PING"] and e.data[1][1] == stamp):
                return
            self.deferred.append(e)

    def manage(self, client):
        g = client.get_geometry()
        dialog = client.get_full_property(Xatom.WM_TRANSIENT_FOR, Xatom.WINDOW) is not None
        late = self.late and dialog
        self.late = self.late and not dialog
        placed = (g.x - LEFT, g.y - TOP)
        frame = self.root.create_window(
            *((g.x, g.y) if late else placed), g.width + LEFT + RIGHT, g.height + TOP + BOTTOM,
            0, X.CopyFromParent, X.InputOutput, X.CopyFromParent,
            background_pixel=self.screen.black_pixel,
            event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.frames[client.id] = frame
        client.change_save_set(X.SetModeInsert)
        client.reparent(frame, 0, 0)
        if late and self.mode == "stale":
            # Moved within the frame and back, each move handled by the client in turn (two
            # pings: a client may answer the first before it acts on the move): the second
            # leaves it at the frame's corner, where it stands on the screen.
            for x in (LEFT, 0):
                client.configure(border_width=0, x=x, y=0)
                self.round_trip(client)
                self.round_trip(client)
            frame.configure(x=placed[0], y=placed[1])
        client.configure(border_width=0, x=LEFT, y=TOP)
        client.change_property(self.atom["_NET_FRAME_EXTENTS"], Xatom.CARDINAL, 32,
                               [LEFT, RIGHT, TOP, BOTTOM])
        if late and self.mode == "late":
            self.round_trip(client)
            frame.configure(x=placed[0], y=placed[1])
        client.map()
        frame.map()
        client.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        self.round_trip(client)
        self.round_trip(client)
        print(f"framed {client.id} {'dialog' if dialog else 'window'}"
              f"{' late' if late else ''}", flush=True)

    # Static gravity: the client's place is asked for, the frame goes round it; the client
    # is told its place on the screen, as the ICCCM asks of a window manager.
    def configure(self, e):
        client = e.window
        frame = self.frames.get(client.id)
        fields = {}
        for bit, name in ((X.CWX, "x"), (X.CWY, "y"), (X.CWWidth, "width"),
                          (X.CWHeight, "height")):
            if e.value_mask & bit:
                fields[name] = getattr(e, name)
        if frame is None:
            client.configure(**fields)
            return
        g = client.get_geometry()
        f = frame.get_geometry()
        x, y = fields.get("x", f.x + LEFT), fields.get("y", f.y + TOP)
        width, height = fields.get("width", g.width), fields.get("height", g.height)
        frame.configure(x=x - LEFT, y=y - TOP, width=width + LEFT + RIGHT,
                        height=height + TOP + BOTTOM)
        client.configure(width=width, height=height)
        told = event.ConfigureNotify(event=client, window=client, above_sibling=X.NONE,
                                     x=x, y=y, width=width, height=height, border_width=0,
                                     override=0)
        client.send_event(told, event_mask=X.StructureNotifyMask)

    def release(self, client_id, reparent):
        frame = self.frames.pop(client_id, None)
        if frame is None:
            return
        if reparent:
            client = self.d.create_resource_object("window", client_id)
            f = frame.get_geometry()
            client.reparent(self.root, f.x + LEFT, f.y + TOP)
        frame.destroy()

    def run(self):
        self.take_screen()
        while True:
            e = self.next_event()
            try:
                if e.type == X.MapRequest:
                    if e.window.id in self.frames:
                        e.window.map()
                        self.frames[e.window.id].map()
                    else:
                        self.manage(e.window)
                elif e.type == X.ConfigureRequest:
                    self.configure(e)
                elif e.type == X.UnmapNotify and e.window.id in self.frames:
                    self.release(e.window.id, reparent=True)
                elif e.type == X.DestroyNotify and e.window.id in self.frames:
                    self.release(e.window.id, reparent=False)
            except error.BadWindow:
                # A client may go before its requests are answered.
                self.frames.pop(getattr(e.window, "id", None), None)


def main() -> int:
    if len(sys.argv) != 2 or sys.argv[1] not in ("prompt", "late", "stale"):
        print(__doc__, file=sys.stderr)
        return 2
    FramingWm(sys.argv[1]).run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
