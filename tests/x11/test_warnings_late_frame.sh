#!/usr/bin/env bash
# Both warnings open at once, under a window manager that frames the older one late, as
# openbox does on a busy machine (run through with-xvfb.sh, with no window manager of its
# own; framing-wm.py is the window manager): the newer one opens where it opens under one
# that frames both at once, just below the older one. Qt reads a window's place on the
# screen when it handles the window's move, and that place is then the one half way through
# the framing, 22 px low, with no event to follow; a panel that places its newer warning
# by what Qt believes of the older places it that much too low. Nor does Qt read a
# window's frame again once the window manager has finished it round a window that stays
# where it stands: a panel that takes the older's frame from Qt, read half made, with no
# room yet for its title bar, places the newer that much too low as well.
# Usage: test_warnings_late_frame.sh
# PANEL_EXECUTABLE is expiring_panel: the panel with both taps one tick from the end.
set -euo pipefail
here=$(dirname "$0")
source "$here/../desktop/x11-driver.sh"

wm=
wm_log=$(mktemp)
stop_wm() {
    if [[ -n "$wm" ]]; then
        kill "$wm" 2>/dev/null || true
        wait "$wm" 2>/dev/null || true
        wm=
    fi
}
trap 'stop_wm; rm -f "$wm_log"' EXIT
on_failure() {
    kill "${PANEL_PID:-}" 2>/dev/null || true
    echo "--- the window manager's output:" >&2
    cat "$wm_log" >&2
}

managing() {
    grep -qx managing "$wm_log"
}
# Both warnings framed, and the panel has handled all that their framing told it.
both_framed() {
    (($(grep -c '^framed [0-9]* dialog' "$wm_log") == 2))
}

# Each warning's frame relative to the window's client area.
places() {
    local x y id wx wy ww wh each=()
    read -r x y _ _ < <(geometry_of "$PANEL_WINDOW")
    for id in "${ids[@]}"; do
        read -r wx wy ww wh < <(frame_of "$id")
        each+=("$((wx - x)) $((wy - y)) $ww $wh")
    done
    local IFS=,
    echo "${each[*]}"
}

# Runs the panel under the window manager framing as told (framing-wm.py); WHERE is where
# its warnings stand once both are framed.
warnings_under() {
    "$here/framing-wm.py" "$1" >"$wm_log" &
    wm=$!
    wait_until managing || fail "$1: the window manager never took the screen"
    "$PANEL_EXECUTABLE" &
    PANEL_PID=$!
    ids=($(wait_for_warnings 2)) || fail "$1: the two warnings never opened"
    PANEL_WINDOW=$(wait_for_window "$WINDOW_TITLE") || fail "$1: the window never appeared"
    wait_until both_framed || fail "$1: the warnings were never both framed"
    [[ "$1" == prompt ]] || grep -q '^framed [0-9]* dialog late' "$wm_log" ||
        fail "$1: no warning was framed late"
    frames_overlap "${ids[0]}" "${ids[1]}" && fail "$1: the warnings overlap: $(places)"
    WHERE=$(places)
    close_panel_and_wait || fail "$1: the panel did not end"
    wait_for_panel_exit
    [[ "$PANEL_STATUS" == 0 ]] || fail "$1: the panel exited with $PANEL_STATUS"
    stop_wm
}

warnings_under prompt
prompt=$WHERE
echo "framed at once: warnings at $prompt relative to the window (x y w h, framed)"
warnings_under late
late=$WHERE
echo "the older framed late: warnings at $late"
[[ "$late" == "$prompt" ]] ||
    fail "with the older warning framed late, the warnings stand at $late, framed at once at $prompt"
warnings_under stale
stale=$WHERE
echo "the older's frame read half made: warnings at $stale"
[[ "$stale" == "$prompt" ]] ||
    fail "with the older warning's frame read half made, the warnings stand at $stale, framed at once at $prompt"
echo "the newer warning opens below the older one however late the older is framed"
