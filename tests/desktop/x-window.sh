# shellcheck shell=bash
# What the X server itself tells of a window, by its X11 id: for the drivers whose windows
# are X11 windows, the X11 driver's and KWin's through its Xwayland.
#   xwindow_client_area ID       the window's client area: "X Y W H" on the screen
#   xwindow_check_title ID TITLE fails, naming the property, unless the window is titled
#                                exactly TITLE in WM_NAME and in _NET_WM_NAME, which desktops show

# The value of a text property, as xprop prints it between quotes.
text_property() {
    xprop -id "$1" -notype "$2" | sed -n "s/^$2 = \"\\(.*\\)\"\$/\\1/p"
}

xwindow_check_title() {
    local property value
    for property in WM_NAME _NET_WM_NAME; do
        value=$(text_property "$1" "$property")
        [[ "$value" == "$2" ]] || {
            echo "window $1: $property is '$value', expected '$2'" >&2
            return 1
        }
    done
}

# xdotool's window geometry is off by the frame under a window manager that reparents
# its clients; the server's own absolute position is not.
xwindow_client_area() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}
