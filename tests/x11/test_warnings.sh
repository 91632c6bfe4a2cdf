#!/usr/bin/env bash
# Both taps' warnings open at once, each over its own tap's group, titled exactly as
# tests/panel-strings.sh has it, clear of one another and of everything else on the
# screen. They are answered with real input: from the keyboard, newest first, and with
# the mouse, oldest first. Either way each warning stays within reach while the other is open, and the
# window takes input again once both are answered.
set -euo pipefail
source "$(dirname "$0")/panel-driver.sh"

warnings_open_are() {
    [[ "$(open_warnings | tr '\n' ' ')" == "${*:+$* }" ]]
}

# Waits until exactly the warnings named are open (none if no id is given).
wait_for_open_warnings() {
    wait_until warnings_open_are "$@" || {
        echo "open warnings: '$(open_warnings | tr '\n' ' ')', expected '$*'" >&2
        return 1
    }
}

# Starts the panel and pours both taps to the end; sets OLDER and NEWER to the warnings'
# ids. Both taps are turned on before either expires: once a warning is open the window
# takes no clicks. (Not in $(...): only this shell can wait for the panel it started.)
both_warnings() {
    start_panel
    click "${onoff1[@]}"
    click "${onoff2[@]}"
    local ids
    ids=($(wait_for_warnings 2)) || fail "the two warnings never opened"
    ((${#ids[@]} == 2)) || fail "expected two warnings, found ${#ids[@]}"
    # Made in the order they first opened: tap 1's, then tap 2's, in front.
    OLDER=${ids[0]}
    NEWER=${ids[1]}
    check_title "$PANEL_WINDOW" "$WINDOW_TITLE" || fail "the window's title is wrong"
    local warning
    for warning in "$OLDER" "$NEWER"; do
        check_title "$warning" "$WARNING_TITLE" || fail "a warning's title is wrong"
        uncovered "$warning" || fail "a warning cannot be seen whole"
    done
    centred_over "$OLDER" "${groups[@]:0:4}" || fail "tap 1's warning is not over its group"
    centred_over "$NEWER" "${groups[@]:4:4}" || fail "tap 2's warning is not over its group"
}

finish() {
    # The window takes clicks again.
    click "${enable1[@]}"
    wait_for_pixel "${indicator1[@]}" 0,255,0 || fail "$1: the window took no click after the warnings"
    close_panel_and_wait
    wait_for_panel_exit
    [[ "$PANEL_STATUS" == 0 ]] || fail "$1: panel exited with $PANEL_STATUS"
}

# From the keyboard: the newest warning has the focus; Return answers it, and the other
# takes the focus.
both_warnings
wait_for_focus "$NEWER" || fail "keyboard: the newest warning never took the focus"
key Return
wait_for_open_warnings "$OLDER" || fail "keyboard: Return did not answer the newest warning"
wait_for_focus "$OLDER" || fail "keyboard: the other warning never took the focus"
key Return
wait_for_open_warnings || fail "keyboard: Return did not answer the other warning"
finish keyboard

# With the mouse, the older warning first, where it opened: the newer one leaves it clear.
both_warnings
click_ok "$OLDER"
wait_for_open_warnings "$NEWER" || fail "mouse: OK did not answer the older warning"
click_ok "$NEWER"
wait_for_open_warnings || fail "mouse: OK did not answer the newer warning"
finish mouse

echo "both warnings answered, newest first from the keyboard and oldest first with the mouse"
