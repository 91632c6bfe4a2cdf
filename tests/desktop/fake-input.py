#!/usr/bin/python3
"""Real pointer and keyboard input for a KWin session, through KWin's fake input protocol
(org_kde_kwin_fake_input), which KWin offers to any client when it runs with
KWIN_WAYLAND_NO_PERMISSION_CHECKS=1. KWin counts the fake device among its input
devices for as long as the connection lasts, and a seat whose keyboard comes and goes
makes clients lose the first keys after it comes, so one connection is held for the
whole session and the driver's commands are handed to it through a socket.
It speaks the Wayland wire protocol directly (virtual-input.py's Connection), so it needs
no Wayland library.
Usage: fake-input.py serve SOCKET   (with XDG_RUNTIME_DIR and WAYLAND_DISPLAY set) holds the
                                 connection; prints "ready" once KWin took it
       fake-input.py SOCKET COMMAND...   sends one command, returns once KWin handled it:
         click X Y         moves the pointer to X Y (logical pixels) and clicks the left button
         key NAME...       presses and releases each key, X keysym names (Return, Tab, 4)"""
import importlib.machinery
import importlib.util
import os
import socket
import struct
import sys

here = os.path.dirname(os.path.abspath(__file__))
_loader = importlib.machinery.SourceFileLoader("virtual_input", os.path.join(here, "virtual-input.py"))
_spec = importlib.util.spec_from_loader("virtual_input", _loader)
virtual_input = importlib.util.module_from_spec(_spec)
_loader.exec_module(virtual_input)

INTERFACE = "org_kde_kwin_fake_input"
AUTHENTICATE, BUTTON, POINTER_MOTION_ABSOLUTE, KEYBOARD_KEY = 0, 2, 9, 10
BTN_LEFT = 0x110
RELEASED, PRESSED = 0, 1
# Linux input key codes of the keys the tests type, by X keysym name.
KEYS = {"Return": 28, "Tab": 15, "space": 57, "Escape": 1}
KEYS.update({str(digit): 2 + (digit - 1) % 10 for digit in range(10)})


def fixed(value):
    return int(round(value * 256)) & 0xFFFFFFFF


def connect():
    path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
    wl = virtual_input.Connection(path)
    registry = wl.new_id()
    wl.request(virtual_input.DISPLAY_ID, 1, registry)  # wl_display.get_registry
    globals_ = {}

    def on_global(obj, opcode, body):
        if obj == registry and opcode == 0:  # wl_registry.global
            name = struct.unpack_from("=I", body)[0]
            interface, offset = virtual_input.text(body, 4)
            globals_.setdefault(interface, (name, struct.unpack_from("=I", body, offset)[0]))

    wl.roundtrip(on_global)
    if INTERFACE not in globals_:
        raise RuntimeError("the compositor offers no %s" % INTERFACE)
    name, version = globals_[INTERFACE]
    if version < 4:
        raise RuntimeError("%s version %d has no keyboard" % (INTERFACE, version))
    fake = wl.new_id()
    wl.request(registry, 0, name, INTERFACE, 4, fake)  # wl_registry.bind
    wl.request(fake, AUTHENTICATE, "quorvel-example tests", "real input for the tests")
    wl.roundtrip()
    return wl, fake


def perform(wl, fake, words):
    if words[0] == "click" and len(words) == 3:
        wl.request(fake, POINTER_MOTION_ABSOLUTE, fixed(float(words[1])), fixed(float(words[2])))
        wl.roundtrip()
        wl.request(fake, BUTTON, BTN_LEFT, PRESSED)
        wl.roundtrip()
        wl.request(fake, BUTTON, BTN_LEFT, RELEASED)
    elif words[0] == "key" and len(words) > 1:
        for name in words[1:]:
            code = KEYS[name]
            wl.request(fake, KEYBOARD_KEY, code, PRESSED)
            wl.roundtrip()
            wl.request(fake, KEYBOARD_KEY, code, RELEASED)
            wl.roundtrip()
    else:
        raise ValueError("unknown command %r" % " ".join(words))
    wl.roundtrip()


def serve(path):
    wl, fake = connect()
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(4)
    print("ready", flush=True)
    while True:
        client, _ = server.accept()
        with client, client.makefile("rw") as stream:
            try:
                perform(wl, fake, stream.readline().split())
                stream.write("ok\n")
            except (KeyError, ValueError) as error:
                stream.write("error %s\n" % error)


def send(path, words):
    client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    client.connect(path)
    with client, client.makefile("rw") as stream:
        stream.write(" ".join(words) + "\n")
        stream.flush()
        answer = stream.readline().strip()
    if answer != "ok":
        print("fake-input.py: %s" % (answer or "no answer"), file=sys.stderr)
        return 1
    return 0


def main() -> int:
    if len(sys.argv) == 3 and sys.argv[1] == "serve":
        try:
            serve(sys.argv[2])
        except EOFError:
            return 0
        except RuntimeError as error:
            print("fake-input.py: %s" % error, file=sys.stderr)
            return 1
    if len(sys.argv) >= 3:
        return send(sys.argv[1], sys.argv[2:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
