#!/usr/bin/python3
# Lets a local user into the X server on DISPLAY, as a client already let in: how the
# user a compositor runs as opens its Xwayland to the test's caller.
# Usage: admit-user.py USER
import sys

from Xlib import X, display

d = display.Display()
d.change_hosts(X.HostInsert, X.FamilyServerInterpreted, b"localuser\0" + sys.argv[1].encode())
d.sync()
