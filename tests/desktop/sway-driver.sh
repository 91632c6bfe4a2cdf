# The shell functions of tests/x11/panel-driver.sh, for the panel on sway: source this
# from a script run through with-sway. The helpers that need no window system (waiting,
# the panel's process, the warnings counted, frames compared) are panel-driver.sh's own;
# those that look at windows or give input are defined again here, on sway's tree
# (swaymsg -t get_tree), its seat's cursor (swaymsg seat seat0 cursor ...) and wtype.
# A window's id is its container's id in the tree.
#   close_through_desktop ID   asks sway to close the window, as its kill binding does
#   move_window ID X Y         moves the window's frame to X Y, as a user drags it
#   stack_order                the floating windows, bottom first, as sway stacks them
# Positions are logical pixels of the 1024x768 output.
source "$(dirname "${BASH_SOURCE[0]}")/x11-driver.sh"

# The panel's own windows, as the tree lists them: by the panel's application id
# (Wayland) or window instance name (X11), since sway may see its process under another
# number (with-accessibility.sh runs it in a process namespace of its own).
panel_views() {
    swaymsg -t get_tree | jq -c '.. | objects | select(.shell? != null) |
        select(.app_id == "quorvel-example" or .window_properties.instance? == "quorvel-example")'
}

view() {
    panel_views | jq -c --argjson id "$1" 'select(.id == $id)'
}

first_window_named() {
    panel_views | jq -r --arg name "$1" 'select(.name == $name and .visible) | .id' |
        sort -n | head -n1 | grep .
}

# Containers are numbered as windows map, so the oldest comes first.
open_warnings() {
    panel_views | jq -r --arg title "$WARNING_TITLE" 'select(.name == $title and .visible) | .id' | sort -n
}

focus_is() {
    [[ "$(panel_views | jq -r 'select(.focused) | .id')" == "$1" ]]
}

geometry_of() {
    view "$1" | jq -r '"\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)"'
}

frame_of() {
    view "$1" | jq -r '"\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)"'
}

# The Wayland title, as sway shows it in the title bar.
check_title() {
    local value
    value=$(view "$1" | jq -r .name)
    [[ "$value" == "$2" ]] || {
        echo "window $1: the title is '$value', expected '$2'" >&2
        return 1
    }
}

stack_order() {
    swaymsg -t get_tree | jq -r '.. | objects | select(.type? == "workspace") | .floating_nodes[].id'
}

seat_cursor() {
    swaymsg -q seat seat0 cursor "$@"
}

# click, click_on and click_ok are panel-driver.sh's own, through this.
click_screen() {
    seat_cursor set "$1" "$2"
    seat_cursor press button1
    seat_cursor release button1
}

# A Wayland window is shown with its first frame; through Xwayland nobody here looks at
# its pixels, which the X server of a compositor may not give out.
painted() {
    return 0
}

# Key names as xdotool takes them (Return, Tab, space, 4): X keysym names.
key() {
    local name arguments=()
    for name in "$@"; do
        arguments+=(-k "$name")
    done
    wtype -d 30 "${arguments[@]}"
}

close_through_desktop() {
    swaymsg -q "[con_id=$1] kill"
}

move_window() {
    swaymsg -q "[con_id=$1] move position $2 $3"
}
