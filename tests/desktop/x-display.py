#!/usr/bin/env python3
"""Takes an X display for a compositor's Xwayland from a range of numbers, and runs the
compositor with it: the display's lock file and its two listening sockets (the abstract
one and the one in /tmp/.X11-unix) are made here, as an X server makes them, and handed
to the command, which is run in this process's place (so the lock file names it).

Usage: x-display.py FIRST LAST FORMAT -- COMMAND [ARGS...]
FORMAT is appended to the command's arguments, split at spaces, with {display} the
display's number and {fd} each socket's descriptor in turn, e.g.
"--xwayland-display :{display} --xwayland-fd {fd} --xwayland-fd {fd}".

A number is taken where its lock file can be made and both its sockets bound; a lock file
whose process has ended is stale, and removed. The lock file and the socket in
/tmp/.X11-unix stay with the display: the caller removes them once the command has ended
(their paths are printed on standard error as "x-display.py: display N").
"""
import errno
import os
import socket
import sys

SOCKET_DIR = "/tmp/.X11-unix"


def lock(display):
    """The display's lock file, made for this process; False where another holds it."""
    path = f"/tmp/.X{display}-lock"
    for _ in range(2):
        try:
            fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            try:
                with open(path) as held:
                    pid = int(held.read().strip())
                os.kill(pid, 0)
                return False
            except ProcessLookupError:
                os.unlink(path)
                continue
            except (ValueError, PermissionError, FileNotFoundError):
                return False
        os.write(fd, b"%10d\n" % os.getpid())
        os.close(fd)
        return True
    return False


def listen(address):
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        sock.bind(address)
        sock.listen(128)
    except OSError:
        sock.close()
        raise
    return sock


def take(display):
    """The display's two listening sockets, or None where either is taken."""
    path = f"{SOCKET_DIR}/X{display}"
    try:
        abstract = listen("\0" + path)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            return None
        raise
    # A socket file left by a server that has ended: its abstract twin is free.
    if os.path.exists(path):
        os.unlink(path)
    named = listen(path)
    # Clients that run as another user than the caller connect through it too.
    os.chmod(path, 0o777)
    return abstract, named


def main():
    separator = sys.argv.index("--")
    first, last, form = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    command = sys.argv[separator + 1:]
    os.makedirs(SOCKET_DIR, mode=0o1777, exist_ok=True)
    for display in range(first, last + 1):
        if not lock(display):
            continue
        sockets = take(display)
        if sockets is None:
            os.unlink(f"/tmp/.X{display}-lock")
            continue
        fds = [s.detach() for s in sockets]
        for fd in fds:
            os.set_inheritable(fd, True)
        arguments = []
        taken = iter(fds)
        for word in form.split():
            arguments.append(word.format(display=display, fd=next(taken) if "{fd}" in word else ""))
        print(f"x-display.py: display {display}", file=sys.stderr, flush=True)
        os.execvp(command[0], command + arguments)
    sys.exit(f"x-display.py: no X display free from {first} to {last}")


if __name__ == "__main__":
    main()
