#!/usr/bin/env bash
# The panel on a real desktop, driven with real input through it, as a user meets it.
# Usage: test_desktop.sh DESKTOP PART
#   DESKTOP  x11 (run through with-xvfb.sh, under with-openbox.sh or any X11 window manager, or
#            under none) or
#            sway (run through with-sway.sh; QT_QPA_PLATFORM says whether natively or
#            through Xwayland), gnome (run through with-gnome.sh, the same), kde (run
#            through with-kde.sh, the same)
#   PART     warnings: titles and client size; both taps enabled and poured; both
#            warnings open at once and both seen; answered newest first from the
#            keyboard and oldest first with the mouse, each tap turning off as its own
#            warning is answered; clicks and keys on the window changing nothing while
#            a warning is open
#            close MOMENT: closing the window through the desktop ends the panel with
#            status 0, MOMENT idle, pouring or warning-open
# DESKTOP names the driver (DESKTOP-driver.sh) that works the desktop (driver-interface.sh).
# What the panel shows is read through its accessibility tree (read-panel.py), the same on
# X11 and Wayland, so everything runs inside with-accessibility.
set -euo pipefail
here=$(dirname "$0")
desktop=${1:?usage: test_desktop.sh DESKTOP PART}
part=${2:?usage: test_desktop.sh DESKTOP PART}
case "$desktop" in
x11 | sway | gnome | kde) source "$here/$desktop-driver.sh" ;;
*) echo "unknown desktop $desktop" >&2; exit 2 ;;
esac

# On Wayland, Qt loads Mesa's EGL only to learn whether it could draw the window's
# decorations itself, and Mesa leaks at exit from a library it has unloaded by then, so
# that no suppression can name it. sway draws the decorations (Qt asks it to), so in
# the sanitizer build Qt is told to draw none and leaves Mesa alone; nothing the test
# looks at changes there. On GNOME, where Qt draws them, the windows then have no title
# bar: the sanitizer build leaves the title bars to the normal build's tests.
if [[ -n "${ASAN_OPTIONS:-}" && "${QT_QPA_PLATFORM:-}" == wayland ]]; then
    export QT_WAYLAND_DISABLE_WINDOWDECORATION=1
fi

log=$(mktemp)
trap 'rm -f "$log" "${logging_panel:-}"' EXIT

# Qt's Wayland client can hang in its own teardown, so on Wayland the panel ends before it
# (qt_policy::EndBeforeWaylandTeardown in toolkit/private/window_system.h). To see that it
# did, a close on Wayland keeps the panel's Wayland log in its stderr: that teardown
# releases the seat's keyboard and pointer once it has stopped its event threads, and
# nothing else in a close does. Only the panel logs (WAYLAND_DEBUG is read as a client
# connects), not the tools that look at the screen. The warnings keep it too: a failure
# shows what the panel asked of the compositor's activation and focus, and what it heard.
wayland_log=false
if [[ "${QT_QPA_PLATFORM:-}" == wayland ]]; then
    wayland_log=true
    logging_panel=$(mktemp)
    printf '#!/usr/bin/env bash\nWAYLAND_DEBUG=client exec %q "$@"\n' "$PANEL_EXECUTABLE" >"$logging_panel"
    chmod +x "$logging_panel"
    PANEL_EXECUTABLE=$logging_panel
fi

# A line of the Wayland log, from its time stamp on.
wayland_line='^\[ *[0-9]+\.[0-9]+\]'

on_failure() {
    echo "--- the last click: ${LAST_CLICK:-none}" >&2
    if declare -F describe_screen >/dev/null; then
        echo "--- the desktop's windows and pointer now:" >&2
        describe_screen >&2 || true
    fi
    [[ -s "$log" ]] || return 0
    echo "--- the panel's stderr$($wayland_log && echo ", its last Wayland requests and events"):" >&2
    grep -vE "$wayland_line" "$log" >&2 || true
    $wayland_log || return 0
    grep -E "$wayland_line" "$log" | tail -n 20 >&2
    echo "--- its last activations, and the focus, pointer and presses it heard:" >&2
    grep -E "$wayland_line" "$log" | grep -E 'xdg_activation|wl_(keyboard|pointer)[@#][0-9]+\.(enter|leave)|wl_pointer[@#][0-9]+\.button|configure' | tail -n 60 >&2
}

note() {
    echo "$desktop $part: $*"
}

# Whether the panel reads as given: pairs of a line's name and value (read-panel.py).
panel_reads() {
    local reading
    reading=$("$here/read-panel.py" 2>/dev/null) || return 1
    while (($#)); do
        grep -qxF "$1 $2" <<<"$reading" || return 1
        shift 2
    done
}

expect() {
    local what=$1
    shift
    wait_until panel_reads "$@" ||
        fail "$desktop $part: $what: expected '$*', the panel reads: $("$here/read-panel.py" | paste -sd'|')"
}

warnings_open() {
    (($(open_warnings | wc -l) == $1))
}

not_open() {
    ! open_warnings | grep -qxF "$1"
}

# Two warnings are open and the newer one has the focus.
newest_has_focus() {
    local ids
    ids=($(open_warnings))
    ((${#ids[@]} == 2)) && focus_is "${ids[1]}"
}

apart() {
    ! frames_overlap "$1" "$2"
}

# The controls clicked while the warnings are open, to show that the window takes nothing
# then: controls that no warning covers, since a click on a warning is the warning's.
window_clicks=(combo1 enable1 reset2)

# The first of window_clicks that the framed window covers, if any.
covered_click() {
    local x y w h name cx cy
    read -r x y w h < <(frame_of "$1")
    locate_controls
    for name in "${window_clicks[@]}"; do
        read -r cx cy <<<"${CONTROL[$name]}"
        cx=$((PANEL_X + cx)) cy=$((PANEL_Y + cy))
        if ((x <= cx && cx < x + w && y <= cy && cy < y + h)); then
            echo "$name"
            return 0
        fi
    done
    return 1
}

clear_of_clicks() {
    ! covered_click "$1" >/dev/null
}

# The desktops that grant the panel's request to hand the focus back to its newest warning
# after a click on the window, so that the warnings are not shown afresh (on Wayland each
# would be a new window, placed anew); the others refuse it or only mark the warning
# urgent, and the panel shows its warnings afresh there.
grants_activation() {
    case "$desktop ${QT_QPA_PLATFORM:-xcb}" in
    "gnome wayland" | "kde wayland") return 0 ;;
    *) return 1 ;;
    esac
}

# Whether the panel heard its window take the keyboard focus after line $1 of its Wayland
# log. The window's surface is the first the panel gave a role to: the window shows first.
window_focused_since() {
    local surface
    surface=$(grep -m1 -oE 'get_xdg_surface\(new id xdg_surface[@#][0-9]+, wl_surface[@#][0-9]+' "$log" |
        grep -oE 'wl_surface[@#][0-9]+$') || fail "$desktop $part: the panel's Wayland log names no window"
    tail -n +"$(($1 + 1))" "$log" | grep -qE "wl_keyboard[@#][0-9]+\.enter\([0-9]+, $surface[,)]"
}

# The newest of two open warnings is in front, where the user sees it whole, and has the
# focus.
newest_in_front() {
    local ids
    ids=($(open_warnings))
    ((${#ids[@]} == 2)) && focus_is "${ids[1]}" && uncovered "${ids[1]}" 2>/dev/null
}

# How soon after a click on the window the user should have the warnings back in front:
# where the compositor stacks the clicked window over them (sway), the panel brings them
# back before the user takes the window for frozen. It is reported, not asserted: the time
# is the machine's as much as the panel's (on two busy cores 0.5 to 0.7 s, the polling of
# the compositor's tree included). What fails is the panel waiting for the compositor to
# move the focus itself, as it does for a desktop that may act on an activation later: that
# wait, OpenWarnings::TokenActivationWait, is a floor no such path comes back under.
in_front_goal_ms=500
token_activation_wait_ms=1500

# Sets OLDER and NEWER to the two open warnings.
read_warnings() {
    local ids
    ids=($(open_warnings))
    ((${#ids[@]} == 2)) || fail "$desktop $part: expected two warnings, found ${#ids[@]}"
    OLDER=${ids[0]}
    NEWER=${ids[1]}
}

# Both warnings can be seen whole and clicked. On X11 they are where the panel put them,
# over their own taps; KWin through Xwayland keeps the panel's placement too, so there they
# must not overlap. A compositor that places windows itself is only reported on, and the
# newer warning is moved aside, as a user would drag it, if it hides the other.
both_seen() {
    local warning
    for warning in "$OLDER" "$NEWER"; do
        check_title "$warning" "$WARNING_TITLE" || fail "$desktop $part: a warning's title is wrong"
    done
    note "$1: warnings at $(frame_of "$OLDER") and $(frame_of "$NEWER") (x y w h, framed)"
    if [[ "$desktop" == x11 ]]; then
        centred_over "$OLDER" "${groups[@]:0:4}" || fail "$desktop $part: $1: tap 1's warning is not over its group"
        centred_over "$NEWER" "${groups[@]:4:4}" || fail "$desktop $part: $1: tap 2's warning is not over its group"
    elif [[ "$desktop" == kde && "${QT_QPA_PLATFORM:-}" == xcb ]]; then
        wait_until apart "$OLDER" "$NEWER" ||
            fail "$desktop $part: $1: the warnings overlap: $(frame_of "$OLDER") and $(frame_of "$NEWER")"
    else
        local x y w h control
        keep_shot "$1 placed"
        if frames_overlap "$OLDER" "$NEWER"; then
            note "$1: the compositor placed the warnings over one another; the newer is moved aside"
            read -r x y w h < <(frame_of "$OLDER")
            move_window "$NEWER" "$x" $((y + h + 8))
            wait_until uncovered "$OLDER" 2>/dev/null || true
        fi
        # A warning placed over a control the window is clicked on is moved below the
        # window, as a user drags it aside to reach the control (GNOME 48 centres both
        # warnings across the window, a third of the way down).
        for warning in "$OLDER" "$NEWER"; do
            control=$(covered_click "$warning") || continue
            note "$1: a warning covers $control; it is moved below the window"
            read -r x _ _ _ < <(frame_of "$warning")
            read -r _ y _ h < <(frame_of "$PANEL_WINDOW")
            move_window "$warning" "$x" $((y + h + 8))
            wait_until clear_of_clicks "$warning" || true
        done
    fi
    for warning in "$OLDER" "$NEWER"; do
        uncovered "$warning" || fail "$desktop $part: $1: a warning cannot be seen whole"
        control=$(covered_click "$warning") &&
            fail "$desktop $part: $1: a warning covers $control, which the window is clicked on"
        bar_shown "$warning" "$1: a warning"
    done
    keep_shot "$1"
}

# DESKTOP_SHOTS=FOLDER keeps pictures of the screen with both warnings open: as seen, and
# where the compositor placed them, before any was moved aside ("... placed").
keep_shot() {
    if [[ -n "${DESKTOP_SHOTS:-}" ]]; then
        screenshot "$DESKTOP_SHOTS/$desktop-${QT_QPA_PLATFORM:-x11}-${1// /-}.png" || true
    fi
}

# Both warnings' frames as they opened in the first serving.
opened_where_first() {
    [[ "$(frame_of "$OLDER") $(frame_of "$NEWER")" == "$first_frames" ]]
}

# The windows' frames and the decorations the window manager says it draws round each.
frames_told() {
    local window
    for window in "$@"; do
        echo -n "$(frame_of "$window") ($(xprop -id "$window" -notype _NET_FRAME_EXTENTS | sed -n 's/^_NET_FRAME_EXTENTS = //p' | grep . || echo "no extents")) "
    done
}

# Turns both taps on and waits for both servings to expire.
pour_both() {
    click_on onoff1
    click_on onoff2
    expect "both taps pour" onoff1 "$TAP_ON" onoff2 "$TAP_ON"
    wait_until warnings_open 2 || fail "$desktop $part: the two warnings never opened"
    read_warnings
}

finish() {
    close_through_desktop "$PANEL_WINDOW"
    panel_ended_within 5 || {
        local late=ended
        panel_ended_within 30 || late="still running"
        fail "$desktop $part: still running 5 seconds after the desktop closed its window ($late 30 s later; window still listed: $(first_window_named "$WINDOW_TITLE" || echo no))"
    }
    wait_for_panel_exit
    [[ "$PANEL_STATUS" == 0 ]] || fail "$desktop $part: exited with status $PANEL_STATUS"
    ! grep -qE '(ERROR|WARNING|SUMMARY): [A-Za-z]+Sanitizer|runtime error' "$log" ||
        fail "$desktop $part: a failure was reported"
    # An object is written wl_pointer@3 by libwayland 1.21, wl_pointer#3 by 1.23.
    if $wayland_log && released=$(grep -oE 'wl_(keyboard|pointer)[@#][0-9]+\.release\(\)' "$log"); then
        fail "$desktop $part: the panel went through Qt's Wayland teardown, which can hang (it sent $(paste -sd' ' <<<"$released"))"
    fi
}

# Where the driver reads the desktop's settings portal (GNOME), it answers for the title
# bars' buttons before the panel starts, as in a session of that desktop.
if declare -F portal_button_layout >/dev/null; then
    layout=$(portal_button_layout) || fail "$desktop $part: the desktop portal gives no button layout"
    note "the desktop portal gives the title bars' buttons as '$layout'"
fi

# Where the driver reads title bars off the screen (title_bar_of), window $1's shows its
# close button and its whole title beside it; on Wayland Qt draws the buttons once the
# portal has answered it.
bar_shown() {
    declare -F title_bar_of >/dev/null && [[ -z "${QT_WAYLAND_DISABLE_WINDOWDECORATION:-}" ]] || return 0
    local bar
    wait_until title_bar_of "$1" >/dev/null 2>&1 || {
        title_bar_of "$1" >/dev/null
        fail "$desktop $part: window $1 ($2): its title bar has no close button beside its whole title"
    }
    bar=$(title_bar_of "$1")
    note "$2's title bar: ${bar/title/and the title from} (close button's centre and the title's ends, on the screen)"
}

start_panel 2>"$log" || fail "$desktop $part: the window never appeared"
check_title "$PANEL_WINDOW" "$WINDOW_TITLE" || fail "$desktop $part: the window's title is wrong"
bar_shown "$PANEL_WINDOW" window
read -r _ _ width height < <(geometry_of "$PANEL_WINDOW")
[[ "${width}x$height" == 659x589 ]] || fail "$desktop $part: the client area is ${width}x$height, expected 659x589"
note "window at $(frame_of "$PANEL_WINDOW") framed, client area ${width}x$height"
# The accessibility tree is built a moment after the window maps.
expect "start-up" onoff1 "$TAP_OFF" onoff2 "$TAP_OFF" indicator1 "$SOLENOID_OFF" indicator2 "$SOLENOID_OFF"

case "$part" in
warnings)
    click_on enable1
    click_on enable2
    expect "both taps enabled" indicator1 "$SOLENOID_ON" indicator2 "$SOLENOID_ON" remaining1 5000 remaining2 5000
    pour_both
    wait_for_focus "$NEWER" || fail "$desktop $part: the newest warning never took the focus"
    both_seen "as opened"
    first_frames="$(frame_of "$OLDER") $(frame_of "$NEWER")"

    # The window takes nothing while they are open: not the clicks on its buttons, nor
    # the keys typed after a click in a quantity field (window_clicks, which both_seen
    # has found clear of the warnings).
    before=$("$here/read-panel.py")
    click_on "${window_clicks[0]}"
    key 4 2 Tab
    click_on "${window_clicks[1]}"
    click_on "${window_clicks[2]}"
    # Under a desktop that raises the clicked window, the warnings come back in front,
    # the newest with the focus; on Wayland they may be shown afresh, under new ids.
    wait_until newest_has_focus || fail "$desktop $part: the newest warning did not take the focus back"
    # Nothing can be waited on for input that must change nothing: it is given half a
    # second to land wherever it went.
    sleep 0.5
    wait_until newest_has_focus || fail "$desktop $part: the newest warning lost the focus again"
    # One click on the window with the warnings settled in front, as a user clicks it: timed
    # from the click until the newest is back in front and focused, which is what the user
    # waits for.
    if [[ "$desktop" == sway ]]; then
        click_on "${window_clicks[1]}"
        wait_until newest_in_front || fail "$desktop $part: the newest warning never came back in front of the window"
        back_after=$(ms_since_click)
        note "the newest warning in front and focused again ${back_after} ms after a click on the window (goal $in_front_goal_ms ms)"
        ((back_after < token_activation_wait_ms)) ||
            fail "$desktop $part: the newest warning was back in front only ${back_after} ms after a click on the window: the panel waited for sway to move the focus itself ($token_activation_wait_ms ms)"
    fi
    if grants_activation; then
        # The same two windows as the desktop knows them, the newest focused: none was
        # shown afresh.
        [[ "$(open_warnings | paste -sd' ')" == "$OLDER $NEWER" ]] ||
            fail "$desktop $part: the warnings were shown afresh after the clicks on the window: they were $OLDER $NEWER, now $(open_warnings | paste -sd' ')"
    fi
    read_warnings
    after=$("$here/read-panel.py")
    [[ "$after" == "$before" ]] || fail "$desktop $part: input to the window changed it: $(diff <(echo "$before") <(echo "$after") | paste -sd'|')"
    both_seen "after input to the window"

    # From the keyboard, newest first: each tap turns off as its own warning is answered.
    wait_for_focus "$NEWER" || fail "$desktop $part: keyboard: the newest warning does not have the focus"
    answered_at=$(wc -l <"$log")
    key Return
    expect "keyboard: the newest answered" onoff2 "$TAP_OFF" onoff1 "$TAP_ON"
    # The desktop lists the answered warning until it has hidden, which can be a moment
    # after its tap turned off: on Qt 6.4 under Wayland the panel holds each hide for its
    # last frame.
    wait_until not_open "$NEWER" || fail "$desktop $part: keyboard: the answered warning stayed open"
    warnings_open 1 || fail "$desktop $part: keyboard: the older warning closed too: open are $(open_warnings | paste -sd' ')"
    # The focus passes to the other warning as the answered one hides: the desktop has no
    # moment in which to give it to the window, and the other is not shown afresh.
    [[ "$(open_warnings)" == "$OLDER" ]] || fail "$desktop $part: keyboard: the other warning was shown afresh: $OLDER became $(open_warnings)"
    wait_for_focus "$OLDER" || fail "$desktop $part: keyboard: the older warning never took the focus"
    if grants_activation && $wayland_log && window_focused_since "$answered_at"; then
        fail "$desktop $part: keyboard: the focus passed through the window on its way to the older warning"
    fi
    key Return
    expect "keyboard: the older answered" onoff1 "$TAP_OFF"
    wait_until warnings_open 0 || fail "$desktop $part: keyboard: a warning stayed open"

    # With the mouse, oldest first, after a fresh serving on each tap.
    click_on reset1
    click_on reset2
    expect "both taps reset" remaining1 5000 remaining2 5000
    pour_both
    # Read as the first serving's were: once the newest has the focus, which the window
    # manager gives it once it has framed it.
    wait_for_focus "$NEWER" || fail "$desktop $part: second serving: the newest warning never took the focus"
    both_seen "second serving"
    # Where the panel places its warnings, a warning opened again opens where it first did,
    # once the window manager has answered for both: the newer is placed again each time
    # the older moves or is framed.
    if [[ "$desktop" == x11 ]]; then
        wait_until opened_where_first ||
            fail "$desktop $part: the second serving's warnings open at $(frames_told "$OLDER" "$NEWER"), the first's at $first_frames"
    fi
    click_ok "$OLDER"
    expect "mouse: the older answered" onoff1 "$TAP_OFF" onoff2 "$TAP_ON"
    wait_until warnings_open 1 || fail "$desktop $part: mouse: OK did not answer the older warning alone"
    panel_reads warning "$(warning_text 2)" && ! panel_reads warning "$(warning_text 1)" ||
        fail "$desktop $part: mouse: the warning left open is not tap 2's"
    [[ "$(open_warnings)" == "$NEWER" ]] || fail "$desktop $part: mouse: the other warning was shown afresh: $NEWER became $(open_warnings)"
    click_ok "$NEWER"
    expect "mouse: the newer answered" onoff2 "$TAP_OFF"
    wait_until warnings_open 0 || fail "$desktop $part: mouse: a warning stayed open"

    # The window takes input again.
    click_on enable1
    expect "the window after the warnings" indicator1 "$SOLENOID_ON"
    finish
    note "titles, both warnings seen and answered either way, the window inert meanwhile"
    ;;
close)
    moment=${3:?usage: test_desktop.sh DESKTOP close MOMENT}
    case "$moment" in
    idle) ;;
    pouring)
        click_on onoff1
        expect "pouring" onoff1 "$TAP_ON"
        ;;
    warning-open)
        click_on onoff1
        wait_until warnings_open 1 || fail "$desktop $part: no warning after a whole serving"
        ;;
    *) fail "$desktop $part: unknown moment $moment" ;;
    esac
    finish
    note "closed through the desktop while $moment: status 0"
    ;;
*) fail "$desktop $part: unknown part" ;;
esac
