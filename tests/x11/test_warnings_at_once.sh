#!/usr/bin/env bash
# Both warnings opened in the same tick, under a window manager (run through with-xvfb.sh and
# with-openbox.sh): each still opens over its own tap's group and clear of the other, however
# late the window manager answers for the window and the first warning.
# Usage: test_warnings_at_once.sh WHEN
#   prompt  the window manager answers as it runs
#   held    the window manager is held back until both warnings are open, so the panel
#           places both knowing nothing of the window's place and frame
# PANEL_EXECUTABLE is expiring_panel: the panel with both taps one tick from the end.
set -euo pipefail
source "$(dirname "$0")/../desktop/x11-driver.sh"
when=${1:?usage: test_warnings_at_once.sh prompt|held}

# Warnings made, mapped or not: a window manager held back maps nothing.
warnings_made() {
    (($(xdotool search --name "^$WARNING_TITLE\$" 2>/dev/null | wc -l) == 2))
}

on_failure() {
    kill "$PANEL_PID" 2>/dev/null || true
}

resume() {
    [[ -n "${held:-}" ]] && kill -CONT "$WINDOW_MANAGER_PID" 2>/dev/null || true
}
trap resume EXIT

if [[ "$when" == held ]]; then
    : "${WINDOW_MANAGER_PID:?run under with-openbox.sh}"
    kill -STOP "$WINDOW_MANAGER_PID"
    held=1
fi
"$PANEL_EXECUTABLE" &
PANEL_PID=$!
if [[ "$when" == held ]]; then
    wait_until warnings_made || fail "held: the two warnings were never made"
    resume
    held=
fi
ids=($(wait_for_warnings 2)) || fail "$when: the two warnings never opened"
PANEL_WINDOW=$(wait_for_window "$WINDOW_TITLE") || fail "$when: the window never appeared"

# The desktop's last answers may still be on their way: the warnings are where they belong
# once everything has settled, and stay there.
placed() {
    read -r PANEL_X PANEL_Y _ _ < <(geometry_of "$PANEL_WINDOW")
    centred_over "${ids[0]}" "${groups[@]:0:4}" && centred_over "${ids[1]}" "${groups[@]:4:4}" &&
        ! frames_overlap "${ids[0]}" "${ids[1]}"
}
report() {
    echo "window at $(frame_of "$PANEL_WINDOW"), warnings at $(frame_of "${ids[0]}") and $(frame_of "${ids[1]}") (x y w h, framed)"
}
wait_until placed || fail "$when: the warnings are not each over their own tap and clear of one another: $(report)"
for id in "${ids[@]}"; do
    uncovered "$id" || fail "$when: a warning cannot be seen whole: $(report)"
done
report
close_panel_and_wait || fail "$when: the panel did not end"
wait_for_panel_exit
[[ "$PANEL_STATUS" == 0 ]] || fail "$when: the panel exited with $PANEL_STATUS"
echo "$when: both warnings opened in one tick, each over its own tap, clear of the other"
