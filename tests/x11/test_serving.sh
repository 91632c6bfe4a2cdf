#!/usr/bin/env bash
# A serving poured on a real X server with real mouse and keyboard input: enable tap 1,
# turn it on from the keyboard, wait for the warning, dismiss it, close the window.
set -euo pipefail
source "$(dirname "$0")/../desktop/x11-driver.sh"

expect_pixel() {
    local got
    got=$(pixel "$1" "$2")
    [[ "$got" == "$3" ]] || fail "pixel at $1,$2 is $got, expected $3 ($4)"
}

start_panel
expect_pixel "${indicator1[@]}" 255,0,0 "solenoid $SOLENOID_OFF on red at start-up"

click_on enable1
wait_for_pixel "${indicator1[@]}" 0,255,0 || fail "solenoid not $SOLENOID_ON on green after $ENABLE_TAP"

# The click left the focus on Enable Tap; Shift+Tab goes back to the on/off button and
# Space presses it. The serving then runs 50 ticks of 100 ms.
key shift+Tab space
wait_for_pixel "${glass_top1[@]}" 128,128,128 || fail "the glass does not drain from the top"
warning=$(wait_for_window "$WARNING_TITLE")
expect_pixel "${indicator1[@]}" 255,0,0 "solenoid $SOLENOID_OFF again when the serving expires"
wait_for_focus "$warning"
key Return # OK on the warning
no_warning_open() { [[ -z "$(open_warnings)" ]]; }
wait_until no_warning_open || fail "Return did not answer the warning"
close_panel_and_wait
wait_for_panel_exit
[[ "$PANEL_STATUS" == 0 ]] || fail "panel exited with $PANEL_STATUS"
echo "serving poured, expired and dismissed; window closed with status 0"
