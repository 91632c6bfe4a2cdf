# shellcheck shell=bash
# What a desktop's driver gives the harness: the few things that differ from one window
# system to the next. Every driver (x11-driver.sh, sway-driver.sh, gnome-driver.sh,
# kde-driver.sh) defines each of these functions once, and nothing else defines them;
# what the tests do with them (start_panel, wait_for_window, click_on, click_ok,
# wait_for_warnings, uncovered, ... in harness.sh) is written once on top of them. A
# window's ID is whatever the driver's desktop numbers its windows by; X Y W H are
# pixels of the screen unless said otherwise.
#   first_window_named NAME   prints the ID of the oldest shown window titled NAME; fails if none
#   open_warnings             prints the IDs of the open expiry warnings, oldest first
#   focus_is ID               whether window ID holds the keyboard focus
#   geometry_of ID            prints window ID's client area: "X Y W H"
#   frame_of ID               prints window ID with the desktop's decorations: "X Y W H"
#   check_title ID TITLE      fails, saying what it read, unless the desktop shows ID titled TITLE
#   stack_order               prints the panel's top-level windows' IDs, bottom first
#   move_window ID X Y        moves window ID to X Y, as a user drags it
#   close_through_desktop ID  asks the desktop to close window ID, as its title bar or task bar does
#   click_screen X Y          a real left click at a point of the screen
#   key KEYS...               real key presses to the focused window (X keysym names: Return, Tab, 4)
#   painted                   whether the panel's window has been drawn (a compositor's shows drawn)
#   pixel X Y                 prints the colour at a window-relative point as "r,g,b"; fails where
#                             the driver reads no pixels
#   screenshot FILE           the whole screen as a PNG; fails where the driver takes none
# A driver may also define, for a failure's report:
#   describe_screen           prints what the desktop knows of every window it shows and of
#                             the pointer, as it stands
driver_functions=(first_window_named open_warnings focus_is geometry_of frame_of check_title
    stack_order move_window close_through_desktop click_screen key painted pixel screenshot)

# The last line of every driver: fails the script unless the driver defined them all.
driver_complete() {
    local name missing=()
    for name in "${driver_functions[@]}"; do
        declare -F "$name" >/dev/null || missing+=("$name")
    done
    ((${#missing[@]} == 0)) || fail "$(basename "${BASH_SOURCE[1]}") defines no ${missing[*]} (driver-interface.sh)"
}
