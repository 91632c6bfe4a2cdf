# shellcheck shell=bash
# The harness every desktop test and X server test drives the real panel with, as a user
# would: sourced by each desktop's driver (x11-driver.sh, sway-driver.sh, gnome-driver.sh,
# kde-driver.sh), which gives it what differs from one window system to the next
# (driver-interface.sh); a test sources the driver of its desktop. Nothing here looks at
# windows or gives input but through the driver's functions. Positions are
# window-relative pixels unless said otherwise.
#   start_panel            launch the executable, wait for its window; sets PANEL_PID,
#                          PANEL_WINDOW, PANEL_X and PANEL_Y (its client area on the screen)
#   click_on CONTROL       a real left click on the middle of a control found by its
#                          accessible name (locate.py: combo1, enable1, reset1, onoff1, ...
#                          for taps 1 to 3); needs the accessibility bus (with-accessibility.sh)
#   click X Y              a real left click at a point of the window
#   LAST_CLICK             where the last of these clicks went, and what it was aimed at
#   CLICKED_AT             when the last of these clicks was pressed ($EPOCHREALTIME as it began)
#   pixel_is X Y COLOUR    whether the point has that colour
#   wait_for_pixel X Y COLOUR   waits until the point has that colour
#   indicator_drawn        whether the window's first indicator reads red, as drawn
#   image_pixels FILE X Y W H   the colours of a region of a PNG, "r,g,b" a line, row by row
#   wait_until COMMAND...  runs COMMAND every 50 ms until it succeeds, for WaitPatience
#                          seconds by the clock however long COMMAND takes (a caller
#                          names another: WAIT_PATIENCE=S wait_until ...); says on stderr
#                          what it waited for when it gives up
#   wait_for_window NAME   waits for a window titled NAME; prints its id
#   wait_for_focus ID      waits until the window ID holds the keyboard focus
#   wait_for_warnings N    waits for N expiry warnings to be open; prints their ids
#   click_ok ID            a real click on the OK button of the warning ID, found by its
#                          accessible name in a warning of ID's size (locate.py --ok)
#   frames_overlap A B     whether the framed windows A and B overlap
#   uncovered ID           whether no window stacked above ID overlaps it
#   centred_over ID X Y W H   whether ID's centre lies in a window-relative rectangle
#   panel_ended_within S   whether the panel ends within S seconds
#   wait_for_panel_exit    waits for the panel to end; sets PANEL_STATUS
#   fail MESSAGE...        ends the script, saying why on stderr; a script that defines
#                          on_failure has it run first, to add what it knows
# Under CTest the script has a time limit of its own (time-limit.sh), which ends before
# CTest's: when it passes, the script says what it was waiting for and what is still
# running, and fails.

: "${PANEL_EXECUTABLE:?set PANEL_EXECUTABLE to build/quorvel-example}"
# The texts the scripts look for: WINDOW_TITLE, WARNING_TITLE, warning_text TAP.
source "$(dirname "${BASH_SOURCE[0]}")/../panel-strings.sh"
# What every driver defines, and the check that it has.
source "$(dirname "${BASH_SOURCE[0]}")/driver-interface.sh"

# Where the scripts look: window-relative pixels (twips / 15), X Y each. The controls the
# scripts click are not here but found by their accessible names (click_on); what is here
# is read pixel by pixel, at points a screen reader has no name for: inside a control
# (a corner of an indicator clear of its text, a row of a glass) or on a frame's edge.
# The groups' rectangles place the warnings in test_warnings_at_once.sh, which runs on no
# accessibility bus.
indicators=(146 530 362 530 578 538) # a corner of Label5, Label7, Label10 clear of the text
indicator1=("${indicators[@]:0:2}")
glass1=(180 120 333) # tap 1's glass: middle column, top row, height
glass2=(396 120 333) # tap 2's glass
glass_top1=(180 125) # just inside the top of tap 1's glass
glass_top2=(396 125) # and of tap 2's
tap_captions=(24 40 240 40 456 48) # where "TAP 1" to "TAP 3" start in the frames' edges
dio_captions=(24 504 240 504 456 512)
groups=(16 40 193 457 232 40 193 457) # Frame1 and Frame2: X Y W H each

fail() {
    echo "$*" >&2
    if declare -F on_failure >/dev/null; then
        on_failure
    fi
    exit 1
}

# How long wait_until waits, in seconds of the clock: a command that is slow to answer, as
# a desktop's accessibility bus may be, is asked fewer times, not for longer.
WaitPatience=10

# The clock in microseconds.
now_us() {
    local now=${EPOCHREALTIME//[.,]/}
    echo "$((10#$now))"
}

wait_until() {
    local since deadline
    since=$(now_us)
    deadline=$((since + ${WAIT_PATIENCE:-$WaitPatience} * 1000000))
    waiting_for "$*"
    while :; do
        if "$@"; then
            waiting_for ""
            return 0
        fi
        (($(now_us) < deadline)) || break
        sleep 0.05
    done
    waiting_for ""
    echo "wait_until: gave up after $((($(now_us) - since) / 1000000)) s waiting for: $*" >&2
    return 1
}

# What the script waits for, with the time it began, kept where the watch on its time
# limit can read it: the waits run in subshells too.
waiting_for() {
    [[ -z "$WAITING_FOR" ]] || echo "${1:+$EPOCHSECONDS $1}" >"$WAITING_FOR"
}

# The processes below $1, but those below $2 (the watch itself).
descendants_of() {
    ps -e -o pid=,ppid= | awk -v root="$1" -v skip="$2" '
        { parent[$1] = $2 }
        END {
            for (p in parent) {
                for (q = p; q in parent && q != root && q != skip; q = parent[q]) {}
                if (q == root && p != root) print p
            }
        }'
}

# Says what the script $1 was waiting for and what still runs under it, then ends it:
# the script is asked to fail, and what it runs, which may be what hangs, is stopped so
# that it can.
time_is_up() {
    local script=$1 watch=$BASHPID running since what
    running=$(descendants_of "$script" "$watch" | paste -sd, -)
    {
        echo "$(basename "$0"): its own time limit of ${QUORVEL_TIME_LIMIT:-?} s ended"
        if read -r since what <"$WAITING_FOR" && [[ -n "$what" ]]; then
            echo "  waiting for: $what (for $((EPOCHSECONDS - since)) s)"
        else
            echo "  waiting for: nothing in wait_until"
        fi
        if [[ -n "$running" ]]; then
            echo "  still running:"
            ps -o pid=,etimes=,args= -p "$running" | sed 's/^/    /'
        fi
    } >&2
    kill -TERM "$script" 2>/dev/null || true
    [[ -z "$running" ]] || kill -TERM ${running//,/ } 2>/dev/null || true
}

# Watches the script $1 until it ends or its time limit passes.
watch_time_limit() {
    while kill -0 "$1" 2>/dev/null; do
        if ((EPOCHSECONDS >= QUORVEL_DEADLINE)); then
            time_is_up "$1"
            break
        fi
        sleep 1
    done
    rm -f "$WAITING_FOR"
}

WAITING_FOR=
source "$(dirname "${BASH_SOURCE[0]}")/../time-limit.sh"
if [[ -n "${QUORVEL_DEADLINE:-}" ]]; then
    WAITING_FOR=$(mktemp)
    watch_time_limit "$$" &
    # The watch's signal is handled once the command it stopped has ended.
    trap 'fail "$(basename "$0"): stopped at its own time limit (what it was waiting for is above)"' TERM
fi

wait_for_window() {
    wait_until first_window_named "$1" >/dev/null || {
        echo "no window named '$1' appeared" >&2
        return 1
    }
    first_window_named "$1"
}

# A window is mapped a moment before it takes the focus; keys pressed in between go to
# whichever window had it.
wait_for_focus() {
    wait_until focus_is "$1" || {
        echo "window $1 never took the keyboard focus" >&2
        return 1
    }
}

at_least_warnings_open() {
    (($(open_warnings | wc -l) >= $1))
}

wait_for_warnings() {
    wait_until at_least_warnings_open "$1" || return 1
    open_warnings
}

# The OK button, found by its name in a warning of the size of ID: the warnings are found
# by title, as each desktop lists them, and the accessibility bus cannot tell which of its
# warnings is which of the desktop's windows. Every warning of a size lays its button out
# alike (locate.py checks), so the size is enough. The button's place in a warning of a
# size is read once for each panel started; the warning's own place is read again after
# that reading, as a desktop may place the warning again meanwhile.
declare -gA OK_PLACE=()
OK_LOCATED_FOR=

click_ok() {
    local x y w h place _ ox oy ow oh
    read -r x y w h < <(geometry_of "$1")
    [[ "$OK_LOCATED_FOR" == "$PANEL_PID" ]] || OK_PLACE=()
    if [[ -z "${OK_PLACE[${w}x$h]:-}" ]]; then
        place=$("$(dirname "${BASH_SOURCE[0]}")/locate.py" --ok "$w" "$h") ||
            fail "the OK button of warning $1 ($w x $h) was not found by its name"
        read -r _ ox oy ow oh <<<"$place"
        OK_PLACE[${w}x$h]="$((ox + ow / 2)) $((oy + oh / 2))"
        OK_LOCATED_FOR=$PANEL_PID
        read -r x y _ _ < <(geometry_of "$1")
    fi
    read -r ox oy <<<"${OK_PLACE[${w}x$h]}"
    clicked "OK of warning $1 (client area $x $y $w $h)" $((x + ox)) $((y + oy))
}

# The controls' places, read through the accessibility tree once for each panel started
# (a reading takes about a second): KEY -> "X Y", the middle of the control.
declare -gA CONTROL=()
LOCATED_FOR=

locate_controls() {
    [[ "$LOCATED_FOR" == "$PANEL_PID" ]] && return 0
    local lines key x y w h
    lines=$("$(dirname "${BASH_SOURCE[0]}")/locate.py") ||
        fail "the panel's controls were not found by their names (locate.py, above)"
    CONTROL=()
    while read -r key x y w h; do
        CONTROL[$key]="$((x + w / 2)) $((y + h / 2))"
    done <<<"$lines"
    LOCATED_FOR=$PANEL_PID
}

# Never a click at a remembered place instead: a control not found fails the script.
click_on() {
    locate_controls
    [[ -n "${CONTROL[$1]:-}" ]] || fail "no control '$1' among those found by name: ${!CONTROL[*]}"
    local x y
    read -r x y <<<"${CONTROL[$1]}"
    click "$x" "$y"
}

frames_overlap() {
    local ax ay aw ah bx by bw bh
    read -r ax ay aw ah < <(frame_of "$1")
    read -r bx by bw bh < <(frame_of "$2")
    ((ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah))
}

uncovered() {
    local above=false window
    for window in $(stack_order); do
        if $above && frames_overlap "$1" "$window"; then
            echo "window $1 is covered by window $window" >&2
            return 1
        fi
        [[ "$window" == "$1" ]] && above=true
    done
    $above || { echo "window $1 is not on the screen" >&2; return 1; }
}

centred_over() {
    local x y w h
    read -r x y w h < <(frame_of "$1")
    local cx=$((x + w / 2 - PANEL_X)) cy=$((y + h / 2 - PANEL_Y))
    ((cx >= $2 && cx < $2 + $4 && cy >= $3 && cy < $3 + $5))
}

start_panel() {
    "$PANEL_EXECUTABLE" "$@" &
    PANEL_PID=$!
    PANEL_WINDOW=$(wait_for_window "$WINDOW_TITLE") || return 1
    # The window sits where the toolkit or the desktop put it; read it back once it can
    # be told: a compositor may list a window a moment before it has placed it, and on
    # GNOME on Wayland its client area is known once the panel's accessibility tree
    # tells its size.
    wait_until geometry_of "$PANEL_WINDOW" >/dev/null || return 1
    read -r PANEL_X PANEL_Y _ _ < <(geometry_of "$PANEL_WINDOW")
    # The window maps a moment before its first paint lands.
    wait_until painted || {
        echo "the window was never drawn: its first indicator reads $(pixel "${indicator1[@]}")" >&2
        return 1
    }
}

indicator_drawn() {
    pixel_is "${indicator1[@]}" 255,0,0
}

click() {
    clicked "window point $1 $2" $((PANEL_X + $1)) $((PANEL_Y + $2))
}

# A real click at the screen's point $2 $3, kept as the last click (LAST_CLICK, with what
# $1 says it was aimed at) for a failure's report: a click that reached nothing shows where.
clicked() {
    LAST_CLICK="$1, at $2 $3 of the screen"
    CLICKED_AT=$EPOCHREALTIME
    click_screen "$2" "$3"
}

# Milliseconds since the last click began.
ms_since_click() {
    local now=$EPOCHREALTIME
    echo $(((10#${now//[.,]/} - 10#${CLICKED_AT//[.,]/}) / 1000))
}

pixel_is() {
    [[ "$(pixel "$1" "$2")" == "$3" ]]
}

wait_for_pixel() {
    wait_until pixel_is "$@" || {
        echo "the pixel at $1,$2 is $(pixel "$1" "$2"), never $3" >&2
        return 1
    }
}

image_pixels() {
    stream -map rgb -storage-type char -extract "${4}x${5}+${2}+${3}" "$1" - |
        od -An -v -tu1 -w3 | awk '{ print $1 "," $2 "," $3 }'
}

# Not in $(...): only this shell can wait for the panel it started.
wait_for_panel_exit() {
    PANEL_STATUS=0
    waiting_for "the panel (process $PANEL_PID) to end"
    wait "$PANEL_PID" || PANEL_STATUS=$?
    waiting_for ""
}

panel_ended_within() {
    for _ in $(seq $(($1 * 20))); do
        kill -0 "$PANEL_PID" 2>/dev/null || return 0
        sleep 0.05
    done
    return 1
}

