#!/usr/bin/env bash
# Runs a command inside a headless sway session of its own: a Wayland compositor with no
# screen (WLR_BACKENDS=headless), one 1024x768 output, sway's default settings, and a
# virtual pointer and keyboard on its seat (virtual-input.py). sway refuses to run as root,
# so as root it runs as the unprivileged user nobody (65534), with a private HOME and
# XDG_RUNTIME_DIR made for this run and handed to that user; the system's users are left
# as they are. The command runs as the caller, with WAYLAND_DISPLAY (a full path) and
# SWAYSOCK set, and QT_QPA_PLATFORM=wayland, so Qt programs run as Wayland clients.
# With --xwayland, DISPLAY is sway's Xwayland and QT_QPA_PLATFORM=xcb instead: Qt
# programs run as X11 clients through it. With SWAY_LOG=FILE, sway's log is kept there.
# Usage: with-sway.sh [--xwayland] command [args...]
set -euo pipefail
here=$(dirname "$0")
xwayland=false
if [[ "${1:-}" == --xwayland ]]; then
    xwayland=true
    shift
fi

session=$(mktemp -d)
sway=
input=
# Asks a process to end, and makes it if it has not within 5 seconds.
stop() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    local process
    for process in $input $sway; do
        stop "$process"
    done
    rm -rf "$session"
}
trap cleanup EXIT

mkdir -m 700 "$session/home" "$session/runtime"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    chown 65534:65534 "$session/home" "$session/runtime"
    chmod 711 "$session" # nobody passes through to its own folders, and sees nothing else
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# sway's own defaults, less what a desktop adds in its system-wide settings (a bar,
# key bindings, a wallpaper): on one output of a size of its own.
cat >"$session/config" <<'CONFIG'
output HEADLESS-1 resolution 1024x768 position 0 0
CONFIG
chmod 644 "$session/config"

env -u DISPLAY -u WAYLAND_DISPLAY -u SWAYSOCK \
    HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_user[@]}" sway --config "$session/config" >"$session/sway.log" 2>&1 &
sway=$!

socket_of() {
    compgen -G "$session/runtime/$1" | head -n1
}
ready() {
    SWAYSOCK=$(socket_of 'sway-ipc.*.sock') && WAYLAND_DISPLAY=$(socket_of 'wayland-[0-9]') &&
        SWAYSOCK=$SWAYSOCK swaymsg -t get_outputs >/dev/null 2>&1
}
for _ in $(seq 400); do
    ready && break
    kill -0 "$sway" 2>/dev/null || { echo "with-sway.sh: sway ended:" >&2; cat "$session/sway.log" >&2; exit 1; }
    sleep 0.05
done
ready || { echo "with-sway.sh: sway did not start within 20 s" >&2; cat "$session/sway.log" >&2; exit 1; }
export SWAYSOCK WAYLAND_DISPLAY
unset DISPLAY
# Clients of the caller's own keep their runtime files apart from the compositor's.
if [[ $(id -u) -eq 0 ]]; then
    mkdir -m 700 "$session/caller"
    export XDG_RUNTIME_DIR="$session/caller"
else
    export XDG_RUNTIME_DIR="$session/runtime"
fi

exec {input_out}< <(exec "$here/virtual-input.py")
input=$!
read -r -t 20 -u "$input_out" line || true
[[ "${line:-}" == ready ]] || { echo "with-sway.sh: no virtual pointer and keyboard" >&2; exit 1; }

export QT_QPA_PLATFORM=wayland
if $xwayland; then
    # sway gives its Xwayland's display to the programs it starts; one of them says it.
    swaymsg -q exec 'printenv DISPLAY >"$XDG_RUNTIME_DIR/display"'
    for _ in $(seq 200); do
        [[ -s "$session/runtime/display" ]] && break
        sleep 0.05
    done
    DISPLAY=$(cat "$session/runtime/display" 2>/dev/null) || true
    [[ -n "$DISPLAY" ]] || { echo "with-sway.sh: sway has no Xwayland" >&2; exit 1; }
    export DISPLAY QT_QPA_PLATFORM=xcb
    # Xwayland lets in its own user only; that user lets the caller in too.
    if ((${#as_user[@]})); then
        "${as_user[@]}" /usr/bin/python3 -c '
import sys
from Xlib import X, display
d = display.Display()
d.change_hosts(X.HostInsert, X.FamilyServerInterpreted, b"localuser\0" + sys.argv[1].encode())
d.sync()' "$(id -un)"
    fi
fi

status=0
"$@" || status=$?
[[ -z "${SWAY_LOG:-}" ]] || cp "$session/sway.log" "$SWAY_LOG"
exit "$status"
