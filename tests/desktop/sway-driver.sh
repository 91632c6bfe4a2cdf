# shellcheck shell=bash
# The driver of sway (driver-interface.sh): source this from a script run through
# with-sway.sh. It reads windows from sway's tree (swaymsg -t get_tree, through
# compositor-views.sh), moves and presses its seat's cursor (swaymsg seat seat0 cursor ...)
# and types with wtype. A window's id is its container's id in the tree. sway gives this
# driver no picture of the screen: pixel and screenshot fail, and a window counts as drawn
# once shown. Positions are logical pixels of the 1024x768 output.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
source "$(dirname "${BASH_SOURCE[0]}")/compositor-views.sh"

# The panel's own windows, as the tree lists them: by the panel's application id
# (Wayland) or window instance name (X11), since sway may see its process under another
# number (with-accessibility.sh runs it in a process namespace of its own). The tree
# names a window's title its name.
panel_views() {
    swaymsg -t get_tree | jq -c '.. | objects | select(.shell? != null) |
        select(.app_id == "quorvel-example" or .window_properties.instance? == "quorvel-example") |
        .title = .name'
}

open_warnings() { views_titled "$WARNING_TITLE"; }

geometry_of() {
    view "$1" | jq -r '"\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)"'
}

frame_of() {
    view "$1" | jq -r '"\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)"'
}

# The Wayland title, as sway shows it in the title bar.
check_title() { view_title_is "$@"; }

# The floating windows, bottom first, as sway stacks them.
stack_order() {
    swaymsg -t get_tree | jq -r '.. | objects | select(.type? == "workspace") | .floating_nodes[].id'
}

move_window() {
    swaymsg -q "[con_id=$1] move position $2 $3"
}

# As its kill binding does.
close_through_desktop() {
    swaymsg -q "[con_id=$1] kill"
}

seat_cursor() {
    swaymsg -q seat seat0 cursor "$@"
}

click_screen() {
    seat_cursor set "$1" "$2"
    seat_cursor press button1
    seat_cursor release button1
}

key() {
    local name arguments=()
    for name in "$@"; do
        arguments+=(-k "$name")
    done
    wtype -d 30 "${arguments[@]}"
}

# A Wayland window is shown with its first frame; through Xwayland nobody here looks at
# its pixels, which the X server of a compositor may not give out.
painted() {
    return 0
}

pixel() {
    echo "pixel: the sway driver reads no pixels" >&2
    return 1
}

screenshot() {
    echo "screenshot: the sway driver takes no screenshots" >&2
    return 1
}

driver_complete
