#!/usr/bin/env bash
# What a blind user hears: the panel driven from the keyboard with real key presses while
# Orca listens, and what Orca says checked utterance by utterance. Run it through
# with-xvfb.sh; it runs itself again through with-orca.sh, which starts Orca and sets ORCA_LOG.
set -euo pipefail
[[ -n "${ORCA_LOG:-}" ]] || exec "$(dirname "$0")/with-orca.sh" "$0" "$@"
source "$(dirname "$0")/../desktop/x11-driver.sh"

# A failure says what Orca heard since the last step, and stops the panel.
on_failure() {
    echo "--- heard since the last step:" >&2
    heard_since_mark | sed 's/^/    /' >&2
    [[ -z "${PANEL_PID:-}" ]] || kill "$PANEL_PID" 2>/dev/null || true
}

# Every utterance so far, one a line, without Orca's voice settings.
heard() {
    sed -n "s/^.*SPEECH OUTPUT: '//p" "$ORCA_LOG" | sed -E "s/'$ORCA_SPEECH_TAIL\$//"
}

# A step starts by marking the log; what is heard after the mark belongs to it.
mark() {
    MARK=$(heard | wc -l)
    LOG_MARK=$(wc -l <"$ORCA_LOG")
}

heard_since_mark() {
    heard | tail -n +$((MARK + 1))
}

# Orca's own log lines since the mark.
logged_since_mark() {
    tail -n +$((LOG_MARK + 1)) "$ORCA_LOG"
}

# How Orca's log names the object with that role and name.
logged_object() {
    printf "$ORCA_LOGGED_OBJECT" "$1" "$2"
}

# Orca's log lines, since the mark, for each event of that type about that object as it
# reached Orca, before its queue: one a line, ending in the event's details.
received() {
    logged_since_mark | grep -F "EVENT MANAGER: $1 for $2 in " | grep -v "priority" || true
}

has_heard() {
    heard_since_mark | grep -qxE -e "$1"
}

# Waits until an utterance since the mark is exactly the extended regular expression.
# Orca may be slow on a busy machine: 20 s at most.
wait_to_hear() {
    for _ in $(seq 400); do
        has_heard "$1" && return 0
        sleep 0.05
    done
    fail "never heard '$1'"
}

# One key, then what it must make Orca say. Keys go one at a time, each once the last
# one's speech has come: Qt holds every key until the screen reader has seen it.
press() {
    mark
    key "$1"
    wait_to_hear "$2"
}

# Whether, since the mark, an utterance matching $2 came after one matching $1.
has_heard_after() {
    heard_since_mark | awk -v first="^($1)\$" -v then="^($2)\$" \
        '$0 ~ first { seen = 1; next } seen && $0 ~ then { found = 1 } END { exit !found }'
}

wait_to_hear_after() {
    for _ in $(seq 400); do
        has_heard_after "$1" "$2" && return 0
        sleep 0.05
    done
    fail "never heard '$2' after '$1'"
}

never_heard() {
    ! heard_since_mark | grep -qxE -e "$1" || fail "heard '$1': $2"
}

no_bad_content() {
    ! logged_since_mark | grep -q "bad content sent to speak" ||
        fail "Orca was sent something it cannot speak: $(logged_since_mark | grep -m1 'bad content')"
}

start_panel
mark
xdotool windowfocus --sync "$PANEL_WINDOW"
wait_to_hear "$WINDOW_TITLE frame$ORCA_OPENING_END"
wait_to_hear "$TAP_OFF $ORCA_PUSH_BUTTON\."

# The solenoid's indicator changes when the tap is enabled; the change itself is not
# announced (flat review reads it, below).
press Tab "$ENABLE_TAP $ORCA_PUSH_BUTTON\."
mark
key space
sleep 1
never_heard "$SOLENOID_ON\.?" "an indicator change spoken"

# The count is read in full as the focus enters its box.
press Tab "$RESET_TAP $ORCA_PUSH_BUTTON\."
press Tab "$REMAINING text\."
wait_to_hear "5000( selected)?\.?"
never_heard "500( selected)?\.?" "the count read without its last digit"

# The new caption of the focused button is spoken after Space.
press shift+Tab "$RESET_TAP $ORCA_PUSH_BUTTON\."
press shift+Tab "$ENABLE_TAP $ORCA_PUSH_BUTTON\."
press shift+Tab "$TAP_OFF $ORCA_PUSH_BUTTON\."
press space "$TAP_ON$ORCA_RENAMED_END"
no_bad_content

# A count falling under the focus is read at most about twice a second, each reading a
# whole count. The tap pours 10 ticks a second, each 100 less. The three keys to its box
# go at once: while the tap pours Orca may take a second or more to speak each focus
# (each of these controls is read above), and keys that each waited for the last one's
# speech could outlast the 5-second serving, whose warning then takes the focus. Qt
# hands each key to the panel once the screen reader has seen it, so they land in order.
mark
key Tab Tab Tab
wait_to_hear "$REMAINING text\."
mark
sleep 3
counts=($(heard_since_mark | sed -nE 's/^(-?[0-9]+)( selected)?\.?$/\1/p'))
((${#counts[@]} >= 2)) || fail "the falling count was read ${#counts[@]} times in 3 s"
((${#counts[@]} <= 8)) || fail "the falling count was read ${#counts[@]} times in 3 s: ${counts[*]}"
for count in "${counts[@]}"; do
    ((count % 100 == counts[0] % 100 && ${#count} >= 3)) ||
        fail "a count was read in part: ${counts[*]}"
done

# The expiry warning is announced with its text; after Return the box is read again,
# whatever it holds. On a busy machine the serving may expire while the count is still
# being listened to, so what is heard since that step's mark counts.
wait_to_hear "alert $WARNING_TITLE\."
wait_to_hear "$(warning_text 1)$ORCA_OPENING_END"
wait_to_hear "$WARNING_OK $ORCA_PUSH_BUTTON\."
warning=$(first_window_named "$WARNING_TITLE")
wait_for_focus "$warning"
press Return "$REMAINING text\."
wait_to_hear "-?[0-9]+\.?"

# A quantity list reads as "Quantity" with its role and value, also once an entry is
# chosen and the focus is on its field ("where am I" is the keypad's Enter).
press Tab "$QUANTITY editable combo box$ORCA_VALUE_AFTER_ROLE"
press Down "$(quantity_entry 1)"
press KP_Enter "$QUANTITY$ORCA_FIELD_ROLE\.?"
wait_to_hear "$(quantity_entry 1)\.?"

# A user moves about the panel before going back into a list: twice round all its stops
# from tap 1's list, three back, and on into the list again. Each control is read as the
# focus reaches it; then each entry is read on Down, and on Up back to the one chosen.
# The stops in Tab order after tap 1's list, as Orca reads each (the tap a stop is in,
# when Orca names it, is an utterance of its own before it).
list_stop="$QUANTITY editable combo box$ORCA_VALUE_AFTER_ROLE"
enable_stop="$ENABLE_TAP $ORCA_PUSH_BUTTON\."
reset_stop="$RESET_TAP $ORCA_PUSH_BUTTON\."
on_off_stop="($TAP_OFF|$TAP_ON) $ORCA_PUSH_BUTTON\."
remaining_stop="$REMAINING text\."
stops=("$list_stop" "$list_stop" "$enable_stop" "$reset_stop" "$enable_stop" "$reset_stop"
    "$on_off_stop" "$on_off_stop" "$remaining_stop" "$on_off_stop" "$enable_stop"
    "$reset_stop" "$remaining_stop" "$list_stop")
for _ in 1 2; do
    for stop in "${stops[@]}"; do press Tab "$stop"; done
done
press shift+Tab "$remaining_stop"
press shift+Tab "$reset_stop"
press shift+Tab "$enable_stop"
press Tab "$reset_stop"
press Tab "$remaining_stop"
press Tab "$list_stop"
into_list=$MARK
press Down "$(quantity_entry 2)"
# Into the list, the list's reading was heard once, and its field was not read as a
# text box of its own. (Told it has the focus again, the field is presented besides: Orca
# 48 adds its name, "Quantity.", Orca 43 the list anew as "... collapsed".)
heard_into_list=$(heard | tail -n +$((into_list + 1)))
(($(grep -cxE -e "$list_stop" <<<"$heard_into_list") == 1)) &&
    ! grep -qxE -e "$QUANTITY text\.?( .*)?" <<<"$heard_into_list" ||
    fail "the list was read twice or its field as a text box going into it: $(tr '\n' '|' <<<"$heard_into_list")"
echo "heard going into the list again: $(tr '\n' '|' <<<"$heard_into_list")"
press Down "$(quantity_entry 3)"
press Up "$(quantity_entry 2)"
press Up "$(quantity_entry 1)"
# From one tap's list into the next tap's, the tap entered is named before the list
# (where the release of Orca names a list's tap at all: ORCA_NAMES_LISTS_TAP), and back.
press Tab "$list_stop"
if [[ "$ORCA_NAMES_LISTS_TAP" == yes ]]; then
    wait_to_hear "${TAP_GROUP//%1/2} panel\.?"
    has_heard_after "${TAP_GROUP//%1/2} panel\.?" "$list_stop" ||
        fail "tap 2 was not named before its list"
fi
press shift+Tab "$list_stop"
if [[ "$ORCA_NAMES_LISTS_TAP" == yes ]]; then
    wait_to_hear "${TAP_GROUP//%1/1} panel\.?"
fi

# Two warnings open: tap 1's, then tap 2's in front. Each is announced as it opens,
# with its own text; Return on the front one hands the focus straight to the other.
# Tap 1 is reset first: without that its next tick would expire again at once.
press shift+Tab "$REMAINING text\."
press shift+Tab "$RESET_TAP $ORCA_PUSH_BUTTON\."
key space
press shift+Tab "$ENABLE_TAP $ORCA_PUSH_BUTTON\."
press shift+Tab "$TAP_OFF $ORCA_PUSH_BUTTON\."
# The way from tap 1's button to tap 2's, heard while nothing pours, and back.
press shift+Tab "$REMAINING text\."
press shift+Tab "$TAP_OFF $ORCA_PUSH_BUTTON\."
press shift+Tab "$TAP_OFF $ORCA_PUSH_BUTTON\."
press Tab "$TAP_OFF $ORCA_PUSH_BUTTON\."
press Tab "$REMAINING text\."
press Tab "$TAP_OFF $ORCA_PUSH_BUTTON\."
press space "$TAP_ON$ORCA_RENAMED_END"
# While tap 1 pours, the same three keys go at once (Orca may take a second or more to
# speak each focus while a tap pours), and tap 2 is turned on in the middle of tap 1's
# serving: its warning then opens half a serving after tap 1's, in time for Orca to have
# announced tap 1's, and the key lands half a serving before tap 1's warning takes the
# focus. Both are waited on as they reach Orca: the focus on tap 2's button (the second
# of the two buttons on the way), then tap 1's count.
mark
key shift+Tab shift+Tab shift+Tab
tap_off=$(logged_object "$ORCA_PUSH_BUTTON" "$TAP_OFF")
focus_reached_tap2() {
    (($(received object:state-changed:focused "$tap_off" | grep -c "(1, 0") >= 2))
}
wait_until focus_reached_tap2 || fail "the focus never reached tap 2's button"
remaining=$(logged_object text "$REMAINING")
half_serving=2500
past_half_serving() {
    local count
    count=$(received object:text-changed:insert "$remaining" |
        sed -nE 's/.*\(0, [0-9]+, (-?[0-9]+)\)$/\1/p' | tail -n 1)
    [[ -n "$count" ]] && ((count <= half_serving))
}
wait_until past_half_serving || fail "tap 1's count never reached half a serving"
mark
key space
wait_to_hear "$(warning_text 1)$ORCA_OPENING_END"
wait_to_hear "$(warning_text 2)$ORCA_OPENING_END"
# Its button is read last; what comes after belongs to the next step.
wait_to_hear_after "$(warning_text 2)$ORCA_OPENING_END" "$WARNING_OK $ORCA_PUSH_BUTTON\."
warnings=($(wait_for_warnings 2))
wait_for_focus "${warnings[1]}"
mark
key Return
wait_to_hear "$WARNING_OK $ORCA_PUSH_BUTTON\."
# Orca 43 may miss the change of window: on the answered warning's deactivation it
# clears its state and reads which window is active now, finds the other warning
# already active, and then takes that one's activation for the window it knows,
# announcing only its button. That is Orca's slip only if the panel told it of the
# change: the other warning's window:activate event reached it, whatever Orca then
# logged of it. Without that event it is the panel's fault.
if ! has_heard "$(warning_text 1)$ORCA_OPENING_END"; then
    logged_since_mark | grep -E "window:activate" | grep -qF "$WARNING_TITLE" ||
        fail "the other warning took the focus unannounced, and no window:activate for it reached Orca"
    echo "note: Orca missed the change of warning (its own race); only the button was read" >&2
fi
# Between the Return and the other warning's focus, nothing of the window was activated
# or focused.
[[ -z "$(received window:activate "$(logged_object frame "$WINDOW_TITLE")")" ]] ||
    fail "the window was activated between the two warnings"
! logged_since_mark | grep -F "object:state-changed:focused for " |
    grep -vF "focused for $(logged_object "$ORCA_PUSH_BUTTON" "$WARNING_OK") in " |
    grep -q "(1, 0" || fail "a control of the window took the focus between the two warnings"
wait_for_focus "${warnings[0]}"
press Return "$WINDOW_TITLE frame$ORCA_OPENING_END"
wait_to_hear "$TAP_OFF $ORCA_PUSH_BUTTON\."
no_bad_content

# Flat review, line by line from the top: a glass reads as a level with how full it is
# (Orca's review leaves out its name, and reaches tap 3's, drawn empty); no glass or
# empty display reads as its tap's caption; the indicators read their state.
mark
for _ in $(seq 14); do key KP_Home; done
for _ in $(seq 14); do key KP_Page_Up; done
wait_to_hear "(progress bar 0 percent\.? ?)+"
# The DIO row is the last line down: its reading comes after the glasses', as Orca
# catches up with the keys.
wait_to_hear ".*$BREW_SOLENOID ($SOLENOID_ON|$SOLENOID_OFF).*"
! heard_since_mark | grep -qE "${TAP_GROUP//%1/[123]}" ||
    fail "a glass or an empty display read as its tap's caption"
no_bad_content

close_panel_and_wait
wait_for_panel_exit
[[ "$PANEL_STATUS" == 0 ]] || { echo "panel exited with $PANEL_STATUS" >&2; exit 1; }
echo "heard in full: the count, the new caption, the lists' name, each warning and the glasses"
