#!/usr/bin/env bash
# Installs the build into a prefix of its own, as a packager or `sudo cmake --install`
# would, and checks that a desktop finds the panel there: the program, its menu entry
# and its icon, each where freedesktop menus and icon themes look.
# Usage: test_install.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
source "$(dirname "$0")/panel-strings.sh"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

fail() {
    echo "$*" >&2
    exit 1
}

program=$prefix/bin/quorvel-example
entry=$prefix/share/applications/quorvel-example.desktop
icon=$prefix/share/icons/hicolor/scalable/apps/quorvel-example.svg
[[ -x "$program" ]] || fail "no program at $program"
[[ -f "$entry" ]] || fail "no menu entry at $entry"
[[ -f "$icon" ]] || fail "no icon at $icon"

desktop-file-validate "$entry" || fail "the menu entry is not a valid desktop entry"

# What the menu shows and what it starts: the panel under the title of its window, the
# installed program by name, and the icon by the name it was installed under.
value() { sed -n "s/^$1=//p" "$entry"; }
[[ "$(value Name)" == "$WINDOW_TITLE" ]] || fail "Name is '$(value Name)'"
[[ "$(value Type)" == Application ]] || fail "Type is '$(value Type)'"
[[ "$(value Exec)" == "$(basename "$program")" ]] || fail "Exec is '$(value Exec)'"
[[ "$(value Icon)" == "$(basename "$icon" .svg)" ]] || fail "Icon is '$(value Icon)'"

# The icon is an SVG document a theme can scale.
python3 - "$icon" <<'PYTHON' || fail "the icon is not an SVG document"
import sys
import xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
assert root.tag == "{http://www.w3.org/2000/svg}svg", root.tag
assert root.get("viewBox"), "no viewBox"
PYTHON

echo "installed into $prefix: program, menu entry and icon"
