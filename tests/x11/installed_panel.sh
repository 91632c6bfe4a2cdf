#!/usr/bin/env bash
# Starts the program at PANEL_EXECUTABLE as a user starts it from the menu, sees its
# window take its icon, closes it as its close button does and fails unless it ends
# with status 0. Run through with-xvfb.
set -euo pipefail
source "$(dirname "$0")/../desktop/x11-driver.sh"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
on_failure() {
    if [[ -s "$log" ]]; then
        echo "--- the panel's stderr:" >&2
        cat "$log" >&2
    fi
}

start_panel 2>"$log" || fail "no window appeared for $PANEL_EXECUTABLE"
# The window takes its built-in icon once it has been painted: then it has started in
# full.
has_icon() { xprop -id "$PANEL_WINDOW" _NET_WM_ICON 2>/dev/null | grep -q '_NET_WM_ICON(CARDINAL) = '; }
wait_until has_icon || fail "the window never took its icon"
close_panel_and_wait || fail "the window did not close"
wait_for_panel_exit
((PANEL_STATUS == 0)) || fail "the panel ended with status $PANEL_STATUS"
echo "$PANEL_EXECUTABLE showed its window with its icon and ended with status 0"
