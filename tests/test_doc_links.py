#!/usr/bin/env python3
"""The README and the pages of docs/ link each other by relative paths and headings: every
such link must name a file that exists and, where it names a heading (#...), a heading of
that page, so that a page moved or a heading renamed shows here rather than as a dead link.
The README stays a front door: at most 150 lines, none over 400 characters.
Usage: test_doc_links.py SOURCE_DIR"""
import re
import sys
from pathlib import Path

LINK = re.compile(r"\]\(([^)\s]+)\)")
FRONT_DOOR_LINES = 150
FRONT_DOOR_WIDTH = 400


def prose(text):
    """The text outside fenced code blocks, line by line."""
    fenced = False
    for line in text.splitlines():
        if line.startswith("```"):
            fenced = not fenced
        elif not fenced:
            yield line


def anchors(page):
    """The anchors the headings of a page get on the forge: lower case, punctuation
    dropped, spaces turned into hyphens, a repeated one numbered."""
    seen = {}
    found = set()
    for line in prose(page.read_text(encoding="utf-8")):
        heading = re.match(r"#{1,6}\s+(.*?)\s*#*\s*$", line)
        if not heading:
            continue
        slug = re.sub(r"[^\w\- ]", "", heading.group(1).lower()).replace(" ", "-")
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        found.add(slug if count == 0 else f"{slug}-{count}")
    return found


def faults_of(page, root):
    text = "\n".join(prose(page.read_text(encoding="utf-8")))
    for target in LINK.findall(text):
        if re.match(r"[a-z]+:", target):
            continue  # an address, not a file of the checkout
        path, _, anchor = target.partition("#")
        linked = (page.parent / path).resolve() if path else page
        name = f"{page.relative_to(root)}: {target}"
        if not linked.exists():
            yield f"{name}: no such file"
        elif anchor and (linked.suffix != ".md" or anchor not in anchors(linked)):
            yield f"{name}: no heading #{anchor} in {linked.relative_to(root)}"


def main():
    root = Path(sys.argv[1]).resolve()
    readme = root / "README.md"
    pages = [readme] + sorted((root / "docs").glob("*.md"))
    faults = [fault for page in pages for fault in faults_of(page, root)]
    lines = readme.read_text(encoding="utf-8").splitlines()
    if len(lines) > FRONT_DOOR_LINES:
        faults.append(f"README.md: {len(lines)} lines, more than {FRONT_DOOR_LINES}")
    for number, line in enumerate(lines, 1):
        if len(line) > FRONT_DOOR_WIDTH:
            faults.append(f"README.md:{number}: {len(line)} characters, more than "
                          f"{FRONT_DOOR_WIDTH}")
    for fault in faults:
        print(fault, file=sys.stderr)
    checked = sum(len(LINK.findall("\n".join(prose(p.read_text(encoding="utf-8")))))
                  for p in pages)
    print(f"{checked} links in {len(pages)} pages, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
