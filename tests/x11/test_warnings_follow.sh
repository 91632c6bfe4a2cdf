#!/usr/bin/env bash
# Both warnings open and the window moved under a window manager (run through with-xvfb.sh
# and with-openbox.sh): the warnings follow it, each keeping its place relative to the
# window, over its own tap's group and clear of the other, and stay in sight.
# Usage: test_warnings_follow.sh
# PANEL_EXECUTABLE is expiring_panel: the panel with both taps one tick from the end.
set -euo pipefail
source "$(dirname "$0")/../desktop/x11-driver.sh"

on_failure() {
    kill "$PANEL_PID" 2>/dev/null || true
}

"$PANEL_EXECUTABLE" &
PANEL_PID=$!
ids=($(wait_for_warnings 2)) || fail "the two warnings never opened"
PANEL_WINDOW=$(wait_for_window "$WINDOW_TITLE") || fail "the window never appeared"

# Each warning's frame relative to the window's client area, then the window's own frame.
places() {
    local x y id wx wy ww wh
    read -r x y _ _ < <(geometry_of "$PANEL_WINDOW")
    for id in "${ids[@]}"; do
        read -r wx wy ww wh < <(frame_of "$id")
        echo -n "$((wx - x)) $((wy - y)) $ww $wh, "
    done
    echo "window at $(frame_of "$PANEL_WINDOW")"
}

placed() {
    read -r PANEL_X PANEL_Y _ _ < <(geometry_of "$PANEL_WINDOW")
    centred_over "${ids[0]}" "${groups[@]:0:4}" && centred_over "${ids[1]}" "${groups[@]:4:4}" &&
        ! frames_overlap "${ids[0]}" "${ids[1]}"
}

# The desktop's answers for the window and the warnings may still be on their way: the
# places are read once they have stopped changing.
settled() {
    local now
    now=$(places)
    [[ "$now" == "${SETTLED:-}" ]] && return 0
    SETTLED=$now
    return 1
}

wait_until placed || fail "as opened: the warnings are not each over their own tap and clear of one another: $(places)"
SETTLED=
wait_until settled || fail "as opened: the warnings never stopped moving: $(places)"
before=${SETTLED%%, window at*}
echo "as opened: warnings at $before relative to the window (x y w h, framed); $(places | sed 's/.*, //')"

# Moved along each axis half way to the farther edge of the screen, so that the window and
# its warnings stay wholly on it: no warning is held back by the screen's edge.
read -r fx fy fw fh < <(frame_of "$PANEL_WINDOW")
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
lowest=$fy
for id in "${ids[@]}"; do
    read -r _ wy _ wh < <(frame_of "$id")
    ((wy + wh > lowest + fh)) && lowest=$((wy + wh - fh))
done
room_x=$((screen_w - fx - fw))
room_y=$((screen_h - lowest - fh))
dx=$((room_x > fx ? room_x / 2 : -fx / 2))
dy=$((room_y > fy ? room_y / 2 : -fy / 2))
((dx != 0 || dy != 0)) || fail "no room on the screen to move the window: $(places)"
read -r x y _ _ < <(geometry_of "$PANEL_WINDOW")
move_window "$PANEL_WINDOW" $((x + dx)) $((y + dy))

moved() {
    local nx ny
    read -r nx ny _ _ < <(geometry_of "$PANEL_WINDOW")
    ((nx != x || ny != y))
}
wait_until moved || fail "the window manager did not move the window by $dx,$dy: $(places)"
follows() {
    [[ "$(places)" == "$before, "* ]]
}
wait_until follows || fail "the warnings did not follow the window, moved by $dx,$dy: they were at $before, they are at $(places)"
for id in "${ids[@]}"; do
    uncovered "$id" || fail "moved: a warning cannot be seen whole: $(places)"
done
echo "moved by $dx,$dy: warnings at the same places relative to the window; $(places | sed 's/.*, //')"

close_panel_and_wait || fail "the panel did not end"
wait_for_panel_exit
[[ "$PANEL_STATUS" == 0 ]] || fail "the panel exited with $PANEL_STATUS"
echo "both warnings kept their places over their taps as the window moved"
