# shellcheck shell=bash
# The driver of GNOME Shell (driver-interface.sh): source this from a script run through
# with-gnome.sh. It works through what the shell itself knows (org.gnome.Shell.Eval and
# the helpers of the test's extension, gnome/extension.js): its windows (through
# compositor-views.sh), a virtual pointer and keyboard and its screenshots. A window is
# closed as a user closes it, with its title bar's close button (close_through_desktop).
# A window's id is the shell's id for it. Besides the driver's functions:
#   shell_eval JS              what JS evaluates to in the shell, as JSON
#   title_bar_of ID            window ID's close button and title as its title bar shows them
#   portal_button_layout       the title bars' buttons as the desktop's settings portal gives them
# Positions are logical pixels of the 1280x1024 monitor.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
source "$(dirname "${BASH_SOURCE[0]}")/compositor-views.sh"

shell_eval() {
    DBUS_SESSION_BUS_ADDRESS=$GNOME_SHELL_BUS gdbus call --session --timeout 10 \
        --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "$1" |
        python3 -c '
import ast, sys
ok, out = ast.literal_eval(sys.stdin.read().replace("(true,", "(True,", 1).replace("(false,", "(False,", 1))
print(out) if ok else print(out, file=sys.stderr)
sys.exit(0 if ok else 1)'
}

# The panel's own windows, bottom first: by the window class that Qt gives them (X11)
# and the application id (Wayland), since the shell may see its process under another
# number (with-accessibility.sh runs it in a process namespace of its own).
panel_views() {
    shell_eval "testDesktop.windows()" |
        jq -c '.[] | select(.wmClass == "quorvel-example" or .wmInstance == "quorvel-example")'
}

open_warnings() { views_titled "$WARNING_TITLE"; }

frame_of() {
    view "$1" | jq -r '"\(.x) \(.y) \(.width) \(.height)"'
}

# The client area. Of an X11 window, as the shell frames it; a Wayland window draws its
# own title bar and borders (the shell draws none for it), and only the program knows
# where its client area lies in it: the frame's size as the panel reports it
# (read-panel.py), at the bottom of the frame, centred across it.
geometry_of() {
    local x y w h cw ch
    read -r x y w h < <(frame_of "$1")
    if [[ "$(view "$1" | jq -r .wayland)" == true ]]; then
        read -r cw ch < <(panel_size_of "$(view_title "$1")")
        local border=$(((w - cw) / 2))
        echo "$((x + border)) $((y + h - border - ch)) $cw $ch"
    else
        view "$1" | jq -r '"\(.clientX) \(.clientY) \(.clientWidth) \(.clientHeight)"'
    fi
}

# The size the panel gives the window or box of that title, in its accessibility tree.
panel_size_of() {
    "$(dirname "${BASH_SOURCE[0]}")/read-panel.py" | sed -n "s/^size $1 \\([0-9]*\\) \\([0-9]*\\)\$/\\1 \\2/p" | head -n1 | grep .
}

check_title() { view_title_is "$@"; }

stack_order() { views_bottom_first; }

click_screen() {
    shell_eval "testDesktop.click($1, $2)" >/dev/null
}

# Key names as xdotool takes them (Return, Tab, space, 4): X keysym names.
key() {
    local name
    for name in "$@"; do
        shell_eval "testDesktop.key('$name')" >/dev/null
    done
}

# On Wayland, where Qt draws the title bar, a real click on its close button, found where
# the bar draws it. Elsewhere the window is closed as the shell's Alt+F4 and its own title
# bars close it: a Wayland window that Qt is told to draw no decorations for
# (test_desktop.sh) has none, and through Xwayland the bar is the shell's own, whose
# button was seen once, on a loaded machine, to miss a click made while a warning took the
# focus (the shell's frames are a client of their own there).
close_through_desktop() {
    if [[ -n "${QT_WAYLAND_DISABLE_WINDOWDECORATION:-}" || "${QT_QPA_PLATFORM:-}" != wayland ]]; then
        shell_eval "testDesktop.close($1)" >/dev/null
        return
    fi
    local close cx cy
    close=$(title_bar_of "$1") || return 1
    read -r _ cx cy _ <<<"$close"
    clicked "the close button of window $1" "$cx" "$cy"
}

# Window ID's title bar as drawn on the screen (title-bar.py): "close CX CY title LEFT
# RIGHT", the close button's centre and the title's ends; fails, saying what the bar
# shows, unless it has a close button at its right end and the whole title beside it.
# The bar is the frame above the client area: the shell's on X11, Qt's own on Wayland.
title_bar_of() {
    local x y w client_y shot=$HOME/title-bar.png
    read -r x y w _ < <(frame_of "$1")
    read -r _ client_y _ _ < <(geometry_of "$1")
    screenshot "$shot" || return 1
    "$(dirname "${BASH_SOURCE[0]}")/title-bar.py" "$shot" "$x" "$y" "$w" $((client_y - y))
}

# The title bars' buttons as the desktop's settings portal gives them to the programs
# that draw their own (Qt on Wayland): what Qt asks it for, on the session bus, which
# starts the portal where nothing has yet.
portal_button_layout() {
    gdbus call --session --timeout 25 --dest org.freedesktop.portal.Desktop \
        --object-path /org/freedesktop/portal/desktop \
        --method org.freedesktop.portal.Settings.ReadAll "['org.gnome.desktop.wm.preferences']" |
        grep -oE "'button-layout': <'[^']*'>" | head -n1 | sed -E "s/.*<'(.*)'>/\1/" | grep .
}

move_window() {
    shell_eval "testDesktop.move($1, $2, $3)" >/dev/null
}

screenshot() {
    local shot
    shot=$(mktemp -u "$GNOME_SHOTS/shot.XXXXXX.png")
    shell_eval "testDesktop.screenshot('$shot')" >/dev/null
    wait_until test -s "$shot" || return 1
    mv "$shot" "$1"
}

# The colour at a point of the window, as "r,g,b", read off the shell's screenshot: the
# shell's Xwayland, where there is one, gives out no picture of its windows.
pixel() {
    screenshot "$HOME/pixel.png" || return 1
    image_pixels "$HOME/pixel.png" $((PANEL_X + $1)) $((PANEL_Y + $2)) 1 1
    rm -f "$HOME/pixel.png"
}

painted() {
    indicator_drawn
}

driver_complete
