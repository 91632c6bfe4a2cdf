#!/usr/bin/python3
"""Takes a picture of KWin's whole workspace through its ScreenShot2 D-Bus interface
(open to any caller with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1) and writes it as a PNG.
KWin writes the raw pixels into a pipe and says their layout in its answer.
Usage: kde-screenshot.py FILE   (with KDE_SESSION_BUS set, as with-kde.sh sets it)"""
import os
import subprocess
import sys
import threading

from gi.repository import Gio, GLib

# QImage formats KWin sends: 32-bit pixels, 0xAARRGGBB in native (little-endian) order.
BGRA_FORMATS = {4, 5, 6}


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    bus = Gio.DBusConnection.new_for_address_sync(
        os.environ["KDE_SESSION_BUS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    read_end, write_end = os.pipe()
    chunks = []
    # A reader that never sees the pipe's end (KWin refused the call) keeps no one waiting.
    reader = threading.Thread(target=lambda: chunks.append(os.fdopen(read_end, "rb").read()),
                              daemon=True)
    reader.start()
    fds = Gio.UnixFDList.new()
    fds.append(write_end)
    os.close(write_end)
    try:
        answer, _ = bus.call_with_unix_fd_list_sync(
            "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureWorkspace",
            GLib.Variant("(a{sv}h)", ({"native-resolution": GLib.Variant("b", True)}, 0)),
            GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 20000, fds, None)
    except GLib.Error as error:
        # KWin serves ScreenShot2 from its screenshot effect, which it loads only when it
        # composites with OpenGL: not on a machine without a render node (KWin 6).
        print("kde-screenshot.py: KWin took no picture: %s" % error.message, file=sys.stderr)
        return 1
    del fds
    reader.join(20)
    meta = answer.unpack()[0]
    width, height, stride = meta["width"], meta["height"], meta["stride"]
    if meta.get("format") not in BGRA_FORMATS:
        print("kde-screenshot.py: pixels in QImage format %s" % meta.get("format"), file=sys.stderr)
        return 1
    data = chunks[0] if chunks else b""
    rows = b"".join(data[row * stride:row * stride + width * 4] for row in range(height))
    if len(rows) != width * height * 4:
        print("kde-screenshot.py: %d bytes for %dx%d" % (len(data), width, height), file=sys.stderr)
        return 1
    subprocess.run(["convert", "-size", "%dx%d" % (width, height), "-depth", "8", "bgra:-",
                    "-alpha", "off", sys.argv[1]], input=rows, check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
