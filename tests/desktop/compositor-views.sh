# shellcheck shell=bash
# Readings of a compositor's own list of the panel's windows, for the drivers of the
# compositors that tell a client their windows (sway-driver.sh, gnome-driver.sh,
# kde-driver.sh), which build their driver's functions on these. Each such driver defines
# panel_views: the panel's own windows as JSON objects, one a line, bottom first, each with
# its id, its title, whether it holds the focus (focused) and, where the compositor tells
# it, whether it is shown (visible). Two of the driver's functions read alike on every
# compositor, and are these drivers' here: first_window_named and focus_is.
#   view ID                the object of window ID
#   view_title ID          window ID's title
#   view_title_is ID TITLE fails, saying the title, unless window ID is titled exactly TITLE
#   views_titled TITLE     the ids of the shown windows titled exactly TITLE, oldest first
#   focused_view           the id of the window that holds the focus
#   views_bottom_first     the ids of the panel's windows, bottom first

view() {
    panel_views | jq -c --argjson id "$1" 'select(.id == $id)'
}

view_title() {
    view "$1" | jq -r .title
}

view_title_is() {
    local value
    value=$(view_title "$1")
    [[ "$value" == "$2" ]] || {
        echo "window $1: the title is '$value', expected '$2'" >&2
        return 1
    }
}

# The compositors number their windows as they map, so the oldest comes first.
views_titled() {
    panel_views | jq -r --arg title "$1" 'select(.title == $title and .visible != false) | .id' | sort -n
}

focused_view() {
    panel_views | jq -r 'select(.focused) | .id'
}

views_bottom_first() {
    panel_views | jq -r .id
}

first_window_named() {
    views_titled "$1" | head -n1 | grep .
}

focus_is() {
    [[ "$(focused_view)" == "$1" ]]
}
