# shellcheck shell=bash
# The driver of KWin (driver-interface.sh): source this from a script run through
# with-kde.sh. It works through what KWin itself knows: its windows, read by scripts run
# through its scripting D-Bus interface (they print to KWin's log; through
# compositor-views.sh), real input through its fake input protocol (fake-input.py), its
# ScreenShot2 interface and its own close; of a window through Xwayland, the X server
# tells the client area and the title the panel set (x-window.sh). A window's id is its
# number in the order KWin added it (with-kde.sh's numbering script reports each one).
# Where KWin's releases name things differently (the path a script is served at, the
# workspace's list of windows), with-kde.sh's KWIN_* variables say how this KWin names
# them. KWin gives this driver no pixels of a window: pixel fails, and a window counts as
# drawn once shown. Besides the driver's functions:
#   kwin_eval JS               what the JavaScript expression JS evaluates to in KWin, as JSON
# Positions are logical pixels of the 1280x1024 output.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
source "$(dirname "${BASH_SOURCE[0]}")/compositor-views.sh"
source "$(dirname "${BASH_SOURCE[0]}")/x-window.sh"

kwin_call() {
    DBUS_SESSION_BUS_ADDRESS=$KDE_SESSION_BUS gdbus call --session --timeout 10 --dest org.kde.KWin \
        --object-path "$@"
}

# KWin runs a script asynchronously; its one line of output is found by a mark of its own.
kwin_eval() {
    local mark script id line
    mark="test-desktop $$.$RANDOM$RANDOM"
    script=$(mktemp "$KDE_SCRIPTS/eval.XXXXXX")
    printf 'print(%s + JSON.stringify(%s));\n' "'$mark '" "$1" >"$script"
    chmod 644 "$script"
    id=$(kwin_call /Scripting --method org.kde.kwin.Scripting.loadScript "$script" "${mark// /-}" | tr -dc 0-9)
    kwin_call "$KWIN_SCRIPT_OBJECT$id" --method org.kde.kwin.Script.run >/dev/null
    for _ in $(seq 200); do
        line=$(grep -F -m1 "$mark " "$KDE_LOG") && break
        sleep 0.02
    done
    kwin_call /Scripting --method org.kde.kwin.Scripting.unloadScript "${mark// /-}" >/dev/null || true
    rm -f "$script"
    [[ -n "$line" ]] || { echo "kwin_eval: no answer to $1" >&2; return 1; }
    echo "${line#*"$mark "}"
}

# The order KWin added its windows in, oldest first: KWin's ids, one a line.
added_windows() {
    sed -n 's/^js: test-desktop added //p' "$KDE_LOG"
}

# Every window KWin lists, bottom first, as JSON objects, one a line, each with its number
# (.id), that pass the jq filter $1 (all of them without it).
kwin_windows() {
    local windows
    windows=$(kwin_eval "workspace.$KWIN_WINDOW_LIST()"'.map(function (c) {
        var f = c.frameGeometry, g = c.bufferGeometry;
        return {uuid: c.internalId.toString(), title: c.caption, cls: c.resourceClass.toString(),
            name: c.resourceName.toString(), desktopFile: c.desktopFileName, x: f.x, y: f.y,
            width: f.width, height: f.height, clientX: g.x, clientY: g.y, clientWidth: g.width,
            clientHeight: g.height, focused: c.active, stacking: c.stackingOrder, x11: c.windowId,
            minimized: c.minimized, keepAbove: c.keepAbove, opacity: c.opacity};
    })') || return 1
    jq -c --argjson added "$(added_windows | jq -R . | jq -s .)" "
        sort_by(.stacking) | .[] | . as \$w | .id = ((\$added | index(\$w.uuid)) + 1) | ${1:-.}" <<<"$windows"
}

# The panel's own windows, bottom first, by the application id (Wayland) or the window
# class that Qt gives them (X11), since KWin may see its process under another number
# (with-accessibility.sh runs it in a process namespace of its own). Each has its number.
panel_views() {
    kwin_windows 'select(.desktopFile == "quorvel-example" or .cls == "quorvel-example" or .name == "quorvel-example")'
}

# Titled with KWin's suffix too (check_title), so by the start of the title.
open_warnings() {
    panel_views | jq -r --arg title "$WARNING_TITLE" 'select(.title | startswith($title)) | .id' | sort -n
}

frame_of() {
    view "$1" | jq -r '"\(.x | floor) \(.y | floor) \(.width | floor) \(.height | floor)"'
}

# The client area: of a Wayland window, its buffer, which KWin frames with its title bar;
# of an X11 window, KWin gives the frame's, and the X server tells the client's.
x11_window_of() {
    view "$1" | jq -r 'select(.x11 > 0) | .x11' | grep .
}

geometry_of() {
    local window
    if window=$(x11_window_of "$1"); then
        xwindow_client_area "$window"
    else
        view "$1" | jq -r '"\(.clientX | floor) \(.clientY | floor) \(.clientWidth | floor) \(.clientHeight | floor)"'
    fi
}

# The title as KWin shows it in the title bar: the panel's, but that KWin tells two
# windows of the same title apart by a suffix, " <2>" on the second (followed, on an X11
# window, by a left-to-right mark). Of an X11 window, the title the panel set is checked
# in its X properties too.
check_title() {
    local value window mark=$'\u200e'
    value=$(view_title "$1")
    [[ "$value" == "$2" || "$value" =~ ^"$2"\ \<[0-9]+\>"$mark"?$ ]] || {
        echo "window $1: the title is '$value', expected '$2'" >&2
        return 1
    }
    if window=$(x11_window_of "$1"); then
        xwindow_check_title "$window" "$2"
    fi
}

stack_order() { views_bottom_first; }

fake_input() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/fake-input.py" "$KDE_INPUT" "$@"
}

click_screen() {
    fake_input click "$1" "$2"
}

# Key names as xdotool takes them (Return, Tab, space, 4): X keysym names.
key() {
    fake_input key "$@"
}

uuid_of() {
    added_windows | sed -n "$1p"
}

# As its title bar's close button does.
close_through_desktop() {
    kwin_eval "workspace.$KWIN_WINDOW_LIST().filter(function (c) {
        return c.internalId.toString() == '$(uuid_of "$1")';
    }).map(function (c) { c.closeWindow(); return true; })" >/dev/null
}

move_window() {
    kwin_eval "workspace.$KWIN_WINDOW_LIST().filter(function (c) {
        return c.internalId.toString() == '$(uuid_of "$1")';
    }).map(function (c) {
        var f = c.frameGeometry;
        c.frameGeometry = {x: $2, y: $3, width: f.width, height: f.height};
        return true;
    })" >/dev/null
}

# Every window KWin lists, bottom first, and where it has the pointer: what a click met.
describe_screen() {
    echo "pointer at $(kwin_eval workspace.cursorPos | jq -r '"\(.x) \(.y)"')"
    kwin_windows 'del(.uuid)'
}

screenshot() {
    "$(dirname "${BASH_SOURCE[0]}")/kde-screenshot.py" "$1"
}

# A Wayland window is shown with its first frame; through Xwayland nobody here looks at
# its pixels.
painted() {
    return 0
}

pixel() {
    echo "pixel: the KWin driver reads no pixels" >&2
    return 1
}

driver_complete
