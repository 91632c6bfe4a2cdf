#!/usr/bin/python3
"""Plugs a virtual pointer and a virtual keyboard into a wlroots compositor's seat and
holds them there until it is killed. A headless compositor has no input devices, and a
seat without a pointer gives its clients none: the compositor's own cursor commands
(swaymsg seat seat0 cursor ...) then reach nobody. A seat without a keyboard gives
none either, and a keyboard that comes and goes with each typing tool (wtype) loses the
first keys it sends while the client is still taking the new keyboard up. Neither
device sends anything itself. It speaks the Wayland wire protocol directly, a few
requests of it, so it needs no Wayland library. Prints "ready" once both are plugged in.
Usage: virtual-input.py   (with XDG_RUNTIME_DIR and WAYLAND_DISPLAY set)"""
import array
import os
import socket
import struct
import sys
import tempfile

DISPLAY_ID = 1
KEYMAP_FORMAT_XKB_V1 = 1
# The compositor compiles it against the system's keyboard descriptions.
KEYMAP = b"""xkb_keymap {
    xkb_keycodes { include "evdev+aliases(qwerty)" };
    xkb_types { include "complete" };
    xkb_compat { include "complete" };
    xkb_symbols { include "pc+us+inet(evdev)" };
};
\0"""


class Connection:
    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buffer = b""
        self.next_id = 2

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def request(self, obj, opcode, *args, fd=None):
        body = b""
        for arg in args:
            if isinstance(arg, str):
                data = arg.encode() + b"\0"
                body += struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)
            else:
                body += struct.pack("=I", arg)
        message = struct.pack("=II", obj, (8 + len(body)) << 16 | opcode) + body
        if fd is None:
            self.sock.sendall(message)
        else:
            rights = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [fd]))]
            self.sock.sendmsg([message], rights)

    def event(self):
        while len(self.buffer) < 8 or len(self.buffer) < self.size():
            data = self.sock.recv(4096)
            if not data:
                raise EOFError("the compositor hung up")
            self.buffer += data
        size = self.size()
        obj, word = struct.unpack_from("=II", self.buffer)
        body, self.buffer = self.buffer[8:size], self.buffer[size:]
        return obj, word & 0xFFFF, body

    def size(self):
        return struct.unpack_from("=II", self.buffer)[1] >> 16

    # Waits until the compositor has handled every request sent so far.
    def roundtrip(self, on_event=lambda obj, opcode, body: None):
        callback = self.new_id()
        self.request(DISPLAY_ID, 0, callback)  # wl_display.sync
        while True:
            obj, opcode, body = self.event()
            if obj == DISPLAY_ID and opcode == 0:  # wl_display.error
                raise RuntimeError("protocol error: %r" % body)
            if obj == callback:
                return
            on_event(obj, opcode, body)


def text(body, offset):
    length = struct.unpack_from("=I", body, offset)[0]
    value = body[offset + 4:offset + 4 + length - 1].decode()
    return value, offset + 4 + length + (-length % 4)


def main() -> int:
    path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
    wl = Connection(path)
    registry = wl.new_id()
    wl.request(DISPLAY_ID, 1, registry)  # wl_display.get_registry
    globals_ = {}

    def on_global(obj, opcode, body):
        if obj == registry and opcode == 0:  # wl_registry.global
            name = struct.unpack_from("=I", body)[0]
            interface, _ = text(body, 4)
            globals_.setdefault(interface, name)

    wl.roundtrip(on_global)
    pointers = "zwlr_virtual_pointer_manager_v1"
    keyboards = "zwp_virtual_keyboard_manager_v1"
    for needed in ("wl_seat", pointers, keyboards):
        if needed not in globals_:
            print("virtual-input.py: the compositor offers no %s" % needed, file=sys.stderr)
            return 1
    seat = wl.new_id()
    wl.request(registry, 0, globals_["wl_seat"], "wl_seat", 1, seat)  # wl_registry.bind
    pointer_manager, pointer = wl.new_id(), wl.new_id()
    wl.request(registry, 0, globals_[pointers], pointers, 1, pointer_manager)
    wl.request(pointer_manager, 0, seat, pointer)  # create_virtual_pointer
    keyboard_manager, keyboard = wl.new_id(), wl.new_id()
    wl.request(registry, 0, globals_[keyboards], keyboards, 1, keyboard_manager)
    wl.request(keyboard_manager, 0, seat, keyboard)  # create_virtual_keyboard
    with tempfile.TemporaryFile() as keymap:
        keymap.write(KEYMAP)
        keymap.flush()
        wl.request(keyboard, 0, KEYMAP_FORMAT_XKB_V1, len(KEYMAP), fd=keymap.fileno())  # keymap
        wl.roundtrip()
    print("ready", flush=True)
    try:
        while True:
            wl.event()  # the seat's own events, of no interest here
    except EOFError:
        return 0


if __name__ == "__main__":
    sys.exit(main())
