#!/usr/bin/env python3
"""Reads text off a picture of the panel as a person would judge it.

  read-picture.py contrast PICTURE NAME:X,Y,W,H...
      for each region, its background (the colour most of it has), the colour of its
      text (the pixel that stands out most from that background) and the contrast
      between the two as WCAG reckons it: "NAME background text ratio"
  read-picture.py compare REFERENCE PICTURE NAME:X,Y,W,H...
      for each region, whether its text is drawn whole: the same ink, in the same place,
      as in the reference picture, whatever the colours: "NAME same" or "NAME differs ..."
  read-picture.py inside PICTURE NAME:X,Y,W,H...
      for each region, whether its text lies clear of its right edge, as text that was
      not cut off there does: "NAME same" or "NAME differs ..." (for text in the desktop's own font,
      which has no reference)

Ink is every pixel that stands out from the region's background by a contrast of 1.5 or
more; its edges, where antialiasing blends it into the background, depend on the colours,
so pictures agree when their ink spans the same box to a pixel and covers much the same
area (within a factor of two: darker text on a light ground blends over more pixels).
"""
import subprocess
import sys
from collections import Counter


def load(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout
    return width, height, data


def region(picture, x, y, w, h):
    width, height, data = picture
    pixels = []
    for row in range(y, min(y + h, height)):
        for column in range(x, min(x + w, width)):
            i = 3 * (row * width + column)
            pixels.append((column, row, tuple(data[i:i + 3])))
    return pixels


def luminance(colour):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def background(pixels):
    # The colour most of the region's edge has: a region lies inside its control, clear of
    # the text, and a gradient's rows or columns each run along an edge in one colour,
    # while bold text may hold more pixels of one colour than any row of a gradient.
    xs, ys = [p[0] for p in pixels], [p[1] for p in pixels]
    edge = (min(xs), max(xs), min(ys), max(ys))
    return Counter(colour for x, y, colour in pixels
                   if x in edge[:2] or y in edge[2:]).most_common(1)[0][0]


def ink(pixels):
    ground = background(pixels)
    return [(x, y) for x, y, colour in pixels if ratio(colour, ground) >= 1.5]


def regions(arguments):
    for argument in arguments:
        name, box = argument.split(":")
        yield name, [int(n) for n in box.split(",")]


def main():
    command = sys.argv[1]
    if command == "contrast":
        picture = load(sys.argv[2])
        for name, box in regions(sys.argv[3:]):
            pixels = region(picture, *box)
            ground = background(pixels)
            text = max((colour for _, _, colour in pixels), key=lambda c: ratio(c, ground))
            print(f"{name} {','.join(map(str, ground))} {','.join(map(str, text))} "
                  f"{ratio(ground, text):.2f}")
    elif command == "compare":
        reference, picture = load(sys.argv[2]), load(sys.argv[3])
        for name, box in regions(sys.argv[4:]):
            want, got = ink(region(reference, *box)), ink(region(picture, *box))
            if not want or not got:
                print(f"{name} differs: {len(want)} ink pixels in the reference, {len(got)} here")
                continue
            def span(points):
                xs, ys = [p[0] for p in points], [p[1] for p in points]
                return min(xs), min(ys), max(xs), max(ys)
            a, b = span(want), span(got)
            same_box = all(abs(p - q) <= 1 for p, q in zip(a, b))
            same_area = 0.5 <= len(got) / len(want) <= 2
            if same_box and same_area:
                print(f"{name} same")
            else:
                print(f"{name} differs: ink spans {b} over {len(got)} pixels, "
                      f"the reference's {a} over {len(want)}")
    elif command == "inside":
        picture = load(sys.argv[2])
        for name, (x, y, w, h) in regions(sys.argv[3:]):
            points = ink(region(picture, x, y, w, h))
            xs, ys = [p[0] for p in points], [p[1] for p in points]
            if points and max(xs) < x + w - 1:
                print(f"{name} same")
            else:
                print(f"{name} differs: its text reaches the edge or is missing")
    else:
        sys.exit(f"read-picture.py: no command {command}")


main()
