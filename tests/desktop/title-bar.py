#!/usr/bin/env python3
"""Reads a window's title bar off a screenshot: where its close button is drawn, and
whether its title is drawn whole beside it.

Usage: title-bar.py SHOT X Y WIDTH HEIGHT
  SHOT           a PNG of the whole screen
  X Y WIDTH      the window's frame on the screen
  HEIGHT         its title bar's height (from the frame's top to the client area's)

Prints "close CX CY title LEFT RIGHT": the close button's centre and the title's first
and last column on the screen. Fails, saying what it saw, when the bar has no button at
its right end or the title runs into the buttons.

What is drawn is told from the bar itself, whoever draws it (the desktop, or Qt on
Wayland): in each row the bar's own colour is the one most of the row has, and a column
holds ink where any of its pixels differs from that. Columns of ink close together are
one mark: a title (its words are closer than MARK_GAP), an icon, or a button with its
disc and its cross. The close button is the last mark, at the right end, as every title
bar here has it by default; the title is the widest mark. A title cut short by its bar
ends where the bar clips it, before the next button: Qt 6.4's bar clips it 5 px before
the button, whose mark starts 5 px inside it, and Qt 6.8's 8 px before the button's disc.
A title drawn under a button merges with it.
"""
import subprocess
import sys
from collections import Counter

# Columns of ink this close together belong to one mark.
MARK_GAP = 8
# Rows and columns this close to the bar's edges are its border and the line under it,
# not its marks; so are the top rows its rounded corners cut into (Qt 6.8's bar rounds
# them by 12 px, and its buttons' crosses start below that).
EDGE = 4
CORNER = 12
# A pixel this far from its row's colour, in any channel, is ink: the faintest mark is
# an inactive button's disc on Qt's bar, 10 apart.
INK = 6
# The close button is a mark this wide, ending this close to the bar's right end.
BUTTON_WIDTH = range(6, 33)
BUTTON_END = 48
# The room a whole title leaves before the next mark: more than any bar's clip leaves
# (at most 5 + 5 and a column of the glyph cut).
TITLE_ROOM = 11


def pixels(shot, x, y, w, h):
    raw = subprocess.run(
        ["stream", "-map", "rgb", "-storage-type", "char", "-extract", f"{w}x{h}+{x}+{y}", shot, "-"],
        check=True, capture_output=True).stdout
    if len(raw) != w * h * 3:
        sys.exit(f"title-bar.py: {shot} holds no {w}x{h} region at {x},{y}")
    return [[tuple(raw[(r * w + c) * 3:(r * w + c) * 3 + 3]) for c in range(w)] for r in range(h)]


def ink_columns(rows):
    ink = set()
    for row in rows:
        background = Counter(row).most_common(1)[0][0]
        for column, colour in enumerate(row):
            if max(abs(a - b) for a, b in zip(colour, background)) > INK:
                ink.add(column)
    return sorted(ink)


def marks(columns):
    found = []
    for column in columns:
        if found and column - found[-1][1] <= MARK_GAP:
            found[-1][1] = column
        else:
            found.append([column, column])
    return found


def ink_rows(rows, left, right):
    """The first and last row with ink between columns left and right."""
    inked = []
    for index, row in enumerate(rows):
        background = Counter(row).most_common(1)[0][0]
        if any(max(abs(a - b) for a, b in zip(colour, background)) > INK for colour in row[left:right + 1]):
            inked.append(index)
    return inked[0], inked[-1]


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    shot = sys.argv[1]
    x, y, w, h = (int(value) for value in sys.argv[2:])
    left, top = x + EDGE, y + CORNER
    width, height = w - 2 * EDGE, h - CORNER - EDGE
    if width <= 0 or height <= 0:
        sys.exit(f"title-bar.py: no title bar in a frame of {w} px with a bar of {h} px")
    rows = pixels(shot, left, top, width, height)
    found = marks(ink_columns(rows))
    seen = " ".join(f"{left + a}-{left + b}" for a, b in found) or "nothing"
    if len(found) < 2:
        sys.exit(f"title-bar.py: the bar shows a title and no button: marks at {seen}")
    close = found[-1]
    if close[1] - close[0] + 1 not in BUTTON_WIDTH or close[1] < width - BUTTON_END:
        sys.exit(f"title-bar.py: the bar has no button at its right end: marks at {seen}")
    title = max(found[:-1], key=lambda mark: mark[1] - mark[0])
    after = found[found.index(title) + 1]
    if after[0] - title[1] <= TITLE_ROOM:
        sys.exit(f"title-bar.py: the title ends {after[0] - title[1]} px before the next mark, "
                 f"where the bar clips it: marks at {seen}")
    first, last = ink_rows(rows, close[0], close[1])
    print(f"close {left + (close[0] + close[1]) // 2} {top + (first + last) // 2} "
          f"title {left + title[0]} {left + title[1]}")


if __name__ == "__main__":
    main()
