#!/usr/bin/env bash
# Runs a command inside a headless KDE Plasma window manager session of its own: KWin as a
# Wayland compositor with one 1280x1024 virtual output, KWin's default settings, with
# Xwayland beside it only under --xwayland. KWin runs with a session bus of its own, on
# which it offers its scripting interface (how the driver reads its windows) and its
# ScreenShot2 interface. The installed kwin_wayland carries a file capability
# (cap_sys_resource) that a sandbox's capability bounding set may lack, and then it
# cannot even start (EPERM): a plain copy of it, without the capability, is run instead.
# KWin refuses to run as root, so as root it runs as the unprivileged user nobody
# (65534), with a private HOME and XDG_RUNTIME_DIR handed to that user.
# Real input goes through KWin's fake input protocol (fake-input.py), which KWin offers
# only with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 and, even so, only to clients whose
# executable it can read: so fake-input.py runs as KWin's own user.
# The command runs as the caller with WAYLAND_DISPLAY (a full path), KDE_SESSION_BUS (the
# session bus address), KDE_INPUT (fake-input.py's socket), KDE_LOG (KWin's output, where
# its scripts print), KDE_SCRIPTS (a folder KWin reads scripts from),
# XDG_CURRENT_DESKTOP=KDE and QT_QPA_PLATFORM=wayland, and KWIN_SCRIPT_OBJECT,
# KWIN_WINDOW_ADDED and KWIN_WINDOW_LIST: how this KWin release names what the driver
# uses (see kwin_release). With --xwayland, DISPLAY is KWin's
# Xwayland and QT_QPA_PLATFORM=xcb instead. With KWIN_LOG=FILE, KWin's log is kept there.
# Its Xwayland's display is one of a range of its own (x-display.py).
# Usage: with-kde.sh [--xwayland] command [args...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"
mkdir -m 1777 "$session/scripts" "$session/shots"
cp /usr/bin/kwin_wayland "$session/kwin_wayland"
chmod 755 "$session/kwin_wayland"

# A session bus of its own, on which the caller, root or not, reaches KWin.
start_bus session "$session/runtime/bus" "${as_user[@]}"
for _ in $(seq 200); do
    [[ -S "$session/runtime/bus" ]] && break
    sleep 0.05
done

# Under --xwayland, KWin's Xwayland takes an X display that the session hands it, from
# its own range, clear of the displays other X servers take by themselves (Xvfb and
# wlroots the lowest free, mutter from 1024): x-display.py binds the display's sockets and
# writes its lock file, and KWin takes them as its wrapper would hand them
# (--xwayland-fd, --xwayland-display; main_wayland.cpp of KWin 5.27 and 6.3).
FirstXDisplay=1536
LastXDisplay=1791
x11=()
$xwayland && x11=(/usr/bin/python3 "$tools/x-display.py" "$FirstXDisplay" "$LastXDisplay"
    "--xwayland --xwayland-display :{display} --xwayland-fd {fd} --xwayland-fd {fd}" --)
kwins=()
start_kwin() {
    env -i PATH=/usr/bin:/bin HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$session/runtime/bus" \
        XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland QT_LOGGING_RULES=kwin_xwl=true \
        KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        "${x11[@]}" "${as_user[@]}" "$session/kwin_wayland" --virtual --width 1280 --height 1024 \
        --no-lockscreen --no-global-shortcuts --no-kactivities \
        >>"$session/kwin.log" 2>&1 &
    processes+=($!)
    kwin=$!
    kwins+=($kwin)
}
# The displays taken go with the session, once KWin has ended: each lock file still naming
# one of its KWins (it wrote none of its own, x-display.py wrote it for that process), and
# its socket.
release_x_displays() {
    local displays display pid
    displays=$(grep -o '^x-display.py: display [0-9]*' "$session/kwin.log" 2>/dev/null | grep -o '[0-9]*$') || true
    cleanup
    for display in $displays; do
        pid=$(tr -d ' \n' <"/tmp/.X$display-lock" 2>/dev/null) || continue
        [[ " ${kwins[*]} " == *" $pid "* ]] || continue
        rm -f "/tmp/.X$display-lock" "/tmp/.X11-unix/X$display"
    done
}
trap release_x_displays EXIT

export KDE_SESSION_BUS="unix:path=$session/runtime/bus"
scripting() {
    DBUS_SESSION_BUS_ADDRESS=$KDE_SESSION_BUS gdbus call --session --timeout 5 --dest org.kde.KWin \
        --object-path "$@" 2>/dev/null
}
# What differs between the KWin releases the tests meet, chosen here once by the version
# KWin itself reports, and handed to the driver:
#   KWIN_SCRIPT_OBJECT  the object path a loaded script is served at, its id appended
#   KWIN_WINDOW_ADDED   the workspace's signal for a window added
#   KWIN_WINDOW_LIST    the workspace's function that lists its windows
#   xwayland_on_demand  whether KWin starts Xwayland only as the first X client connects
# KWin 6 renamed its "clients" to windows in scripts, and serves scripts under /Scripting.
kwin_release() {
    local version
    version=$(scripting /KWin --method org.kde.KWin.supportInformation |
        grep -o -m1 'KWin version: [0-9.]*') || return 1
    version=${version#KWin version: }
    case "${version%%.*}" in
    5) KWIN_SCRIPT_OBJECT=/ KWIN_WINDOW_ADDED=clientAdded KWIN_WINDOW_LIST=clientList
       xwayland_on_demand=false ;;
    6) KWIN_SCRIPT_OBJECT=/Scripting/Script KWIN_WINDOW_ADDED=windowAdded KWIN_WINDOW_LIST=windowList
       xwayland_on_demand=true ;;
    *) echo "with-kde.sh: KWin $version: its scripting names are known for 5 and 6 only" >&2; exit 1 ;;
    esac
    export KWIN_SCRIPT_OBJECT KWIN_WINDOW_ADDED KWIN_WINDOW_LIST
}
# KWin that starts Xwayland on demand has taken an X display already: its lock file holds
# KWin's process id. A client connecting there (as xprop) makes KWin start Xwayland.
poke_xwayland() {
    local lock
    for lock in /tmp/.X[0-9]*-lock; do
        [[ -f "$lock" && "$(tr -d ' \n' <"$lock" 2>/dev/null)" == "$kwin" ]] || continue
        lock=${lock#/tmp/.X}
        DISPLAY=:${lock%-lock} timeout 5 "${as_user[@]}" xprop -root >/dev/null 2>&1 || true
        return
    done
}
# Sets DISPLAY, and auth where it has one, to KWin's Xwayland, once KWin manages it.
xwayland_managed() {
    local pid arguments
    missing="an Xwayland started"
    if ! pid=$(pgrep -P "$kwin" -x Xwayland); then
        ! $xwayland_on_demand || poke_xwayland
        return 1
    fi
    mapfile -t arguments < <(tr '\0' '\n' <"/proc/$pid/cmdline")
    DISPLAY=$(printf '%s\n' "${arguments[@]}" | grep -m1 '^:[0-9]') || return 1
    auth=$(printf '%s\n' "${arguments[@]}" | grep -A1 -x -- -auth | tail -n +2)
    missing="KWin as the window manager on Xwayland $DISPLAY"
    DISPLAY=$DISPLAY XAUTHORITY=${auth:-} timeout 5 "${as_user[@]}" xprop -root _NET_SUPPORTING_WM_CHECK \
        2>/dev/null | grep -q 'window id'
}
# KWin is up once it offers its scripting interface on its Wayland display and, under
# --xwayland, manages its Xwayland: it starts Xwayland as its child, with the display on
# its command line, and names itself the window manager there. What is still missing is
# left in $missing, for the report of a start that never comes up.
ready() {
    missing="its Wayland display"
    WAYLAND_DISPLAY=$(compgen -G "$session/runtime/wayland-[0-9]" | head -n1) || return 1
    missing="an answer on its scripting interface"
    scripting /Scripting --method org.kde.kwin.Scripting.isScriptLoaded none >/dev/null || return 1
    missing="its version"
    [[ -n "${KWIN_SCRIPT_OBJECT:-}" ]] || kwin_release || return 1
    ! $xwayland || xwayland_managed
}
# Now and then, about one start in ten on two busy cores with --xwayland, KWin 5.27 never
# comes up whole: its Xwayland runs, but KWin neither manages it nor runs a program given
# it to start once Xwayland is up, and waiting up to the test's time limit does not help.
# Such a KWin is stopped and started again, twice at most.
for attempt in 1 2 3; do
    start_kwin
    deadline=$((SECONDS + 30))
    until ready || ((SECONDS >= deadline)); do
        kill -0 "$kwin" 2>/dev/null || { echo "with-kde.sh: kwin_wayland ended:" >&2; cat "$session/kwin.log" >&2; exit 1; }
        sleep 0.05
    done
    ready && break
    echo "with-kde.sh: KWin not up after 30 s (start $attempt; missing: $missing;" \
        "Xwayland: $(pgrep -a -P "$kwin" Xwayland || echo none))" >&2
    echo "with-kde.sh: start $attempt ended" >>"$session/kwin.log"
    ((attempt < 3)) || { cat "$session/kwin.log" >&2; exit 1; }
    xwayland_pid=$(pgrep -P "$kwin" -x Xwayland) || true
    stop "$kwin"
    [[ -z "$xwayland_pid" ]] || stop "$xwayland_pid"
    rm -f "$session/runtime"/wayland-*
done
xdisplay=${DISPLAY:-}
# The script every window is reported by as KWin adds it, in order: how the driver
# numbers windows, oldest first (KWin's own ids are UUIDs).
cat >"$session/scripts/numbering.js" <<SCRIPT
workspace.$KWIN_WINDOW_ADDED.connect(function (window) {
    print("test-desktop added " + window.internalId.toString());
});
SCRIPT
chmod 644 "$session/scripts/numbering.js"
id=$(scripting /Scripting --method org.kde.kwin.Scripting.loadScript "$session/scripts/numbering.js" test-desktop-numbering |
    tr -dc 0-9)
scripting "$KWIN_SCRIPT_OBJECT$id" --method org.kde.kwin.Script.run >/dev/null ||
    { echo "with-kde.sh: KWin ran no script" >&2; exit 1; }

exec {input_out}< <(exec env XDG_RUNTIME_DIR="$session/runtime" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
    "${as_user[@]}" /usr/bin/python3 "$tools/fake-input.py" serve "$session/runtime/input")
processes+=($!)
read -r -t 20 -u "$input_out" line || true
[[ "${line:-}" == ready ]] || { echo "with-kde.sh: no fake input" >&2; exit 1; }

export WAYLAND_DISPLAY KDE_INPUT="$session/runtime/input" KDE_LOG="$session/kwin.log"
export KDE_SCRIPTS="$session/scripts" KDE_SHOTS="$session/shots"
export XDG_CURRENT_DESKTOP=KDE QT_QPA_PLATFORM=wayland
unset DISPLAY
use_caller_runtime

if $xwayland; then
    use_xwayland "$xdisplay" "${auth:-}"
    admit_caller_to_xwayland
fi

run_in_session "$session/kwin.log" "${KWIN_LOG:-}" "$@"
