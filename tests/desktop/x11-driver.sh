# shellcheck shell=bash
# The driver of an X server (driver-interface.sh), under any window manager or none:
# source this from a script run through with-xvfb.sh (and with-openbox.sh, or another
# window manager). It reads windows and gives input through the X server itself (xdotool,
# xprop, xwininfo, ImageMagick's import). A window's id is its X11 id. Besides the
# driver's functions, for the X server tests:
#   window_shot FILE       the panel's window alone as a PNG
#   close_panel            asks the window to close, as its close button does
#   close_panel_and_wait   closes the window; fails unless the panel ends within 5 seconds
#   window_manager_runs    whether a window manager runs on the X server
# close_through_desktop asks the window manager (_NET_CLOSE_WINDOW); with none, the window
# itself. move_window asks the window manager to move the window.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
source "$(dirname "${BASH_SOURCE[0]}")/x-window.sh"

first_window_named() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 | grep .
}

focus_is() {
    [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]
}

# Ids are given out as the warnings first open, so the oldest comes first. (xdotool
# lists windows in the order they are stacked, which a window manager changes.)
open_warnings() {
    xdotool search --onlyvisible --name "^$WARNING_TITLE\$" 2>/dev/null | sort -n || true
}

check_title() {
    xwindow_check_title "$@"
}

geometry_of() {
    xwindow_client_area "$1"
}

frame_of() {
    local x y w h extents left=0 right=0 top=0 bottom=0
    read -r x y w h < <(geometry_of "$1")
    # A window manager says how much it draws round the window.
    extents=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS | sed -n 's/^_NET_FRAME_EXTENTS = //p')
    [[ -n "$extents" ]] && IFS=', ' read -r left right top bottom <<<"$extents"
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# The top-level windows, bottom first, as the X server stacks them.
stack_order() {
    "$(dirname "${BASH_SOURCE[0]}")/window-stack.py"
}

painted() {
    indicator_drawn
}

click_screen() {
    local x=$1 y=$2 X Y SCREEN WINDOW
    # --sync waits until the pointer has moved, some 15 seconds when it is there already.
    eval "$(xdotool getmouselocation --shell)"
    if [[ "$X,$Y" != "$x,$y" ]]; then
        xdotool mousemove --sync "$x" "$y"
    fi
    xdotool click 1
}

key() {
    xdotool key --delay 30 "$@"
}

pixel() {
    import -window root -crop "1x1+$((PANEL_X + $1))+$((PANEL_Y + $2))" -depth 8 txt:- |
        sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

screenshot() {
    import -window root "$1"
}

window_shot() {
    import -window "$PANEL_WINDOW" "$1"
}

# Closes the panel's window as its close button would.
close_panel() {
    "$(dirname "${BASH_SOURCE[0]}")/close-window.py" "$PANEL_WINDOW"
}

# The window manager is asked to close the window (_NET_CLOSE_WINDOW), as a task bar
# asks it, and sends the window the message itself; wmctrl's request names no source
# where a task bar's names a pager, which openbox does not read. On a bare X server
# there is no desktop to ask: the window is asked to close as its close button would.
close_through_desktop() {
    if window_manager_runs; then
        wmctrl -i -c "$1"
    else
        "$(dirname "${BASH_SOURCE[0]}")/close-window.py" "$1"
    fi
}

window_manager_runs() {
    xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

close_panel_and_wait() {
    close_panel
    panel_ended_within 5 && return 0
    echo "the panel is still running 5 seconds after its window was asked to close" >&2
    return 1
}

# Asks the window manager to move the window to X Y, as a user drags it.
move_window() {
    xdotool windowmove "$1" "$2" "$3"
}

driver_complete
