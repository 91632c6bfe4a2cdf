#!/usr/bin/env bash
# Closing the window, as its close button does, ends the panel at once with status 0 and
# nothing reported on stderr by a sanitizer, whatever the panel was doing.
# Usage: test_shutdown.sh MOMENT, MOMENT one of
#   idle            nothing done since start-up
#   pouring         tap 1 pours
#   both-pouring    taps 1 and 2 pour
#   one-dismissed   tap 1's serving expired and its warning was just dismissed with Return
#   both-dismissed  both servings expired; the newer warning dismissed with a click on
#                   its OK button, the other with its close button
#   warning-open    tap 1's serving expired and its warning is still open
set -euo pipefail
source "$(dirname "$0")/../desktop/x11-driver.sh"

moment=${1:?usage: test_shutdown.sh MOMENT}

on_failure() {
    echo "at the moment: $moment" >&2
    if [[ -s "$log" ]]; then
        echo "--- the panel's stderr:" >&2
        cat "$log" >&2
    fi
}

# The panel's stderr, shown when the test fails and searched for sanitizer reports.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start_panel 2>"$log" || fail "the window never appeared"

case "$moment" in
idle) ;;
pouring)
    click_on onoff1
    wait_for_pixel "${glass_top1[@]}" 128,128,128 || fail "tap 1 does not pour"
    ;;
both-pouring)
    click_on onoff1
    click_on onoff2
    wait_for_pixel "${glass_top1[@]}" 128,128,128 || fail "tap 1 does not pour"
    wait_for_pixel "${glass_top2[@]}" 128,128,128 || fail "tap 2 does not pour"
    ;;
one-dismissed)
    click_on onoff1
    warning=$(wait_for_warnings 1) || fail "no warning after a whole serving"
    wait_for_focus "$warning" || fail "the warning never took the focus"
    key Return
    ;;
both-dismissed)
    click_on onoff1
    click_on onoff2
    warnings=($(wait_for_warnings 2)) || fail "not both warnings after a whole serving"
    # The later one has the focus; each opens over its own tap.
    click_ok "${warnings[1]}"
    only_older_open() { [[ "$(open_warnings)" == "${warnings[0]}" ]]; }
    wait_until only_older_open || fail "OK did not dismiss the later warning"
    "$(dirname "$0")/../desktop/close-window.py" "${warnings[0]}"
    ;;
warning-open)
    click_on onoff1
    wait_for_warnings 1 >/dev/null || fail "no warning after a whole serving"
    ;;
*) fail "unknown moment" ;;
esac

no_warning_open() { [[ -z "$(open_warnings)" ]]; }
if [[ "$moment" == warning-open ]]; then
    [[ -n "$(open_warnings)" ]] || fail "the warning closed by itself"
else
    wait_until no_warning_open || fail "a warning is still open"
fi
started=$(date +%s%N)
close_panel
panel_ended_within 5 || fail "still running 5 seconds after its window was asked to close"
wait_for_panel_exit
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
[[ "$PANEL_STATUS" == 0 ]] || fail "exited with status $PANEL_STATUS"
! grep -qE '(ERROR|WARNING|SUMMARY): [A-Za-z]+Sanitizer|runtime error' "$log" ||
    fail "a failure was reported"
echo "$moment: the window closed and the panel ended with status 0 after ${elapsed_ms} ms"
