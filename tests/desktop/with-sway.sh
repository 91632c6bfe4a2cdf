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
# sway's Xwayland takes the lowest free X display, and cannot be handed one: wlroots'
# open_display_sockets() (xwayland/sockets.c, 0.15.1 and 0.18.2) tries displays 0 to 32 in
# turn, and neither sway (its xwayland command takes only enable, disable and force) nor
# wlroots (WLR_XWAYLAND names only the program, to which wlroots hands the sockets it has
# bound already) lets anything name another. So the session runs with X sockets of its own:
# in a network namespace of its own, where the abstract sockets are, with a /tmp/.X11-unix
# of its own; the session's programs all run in it, and other X servers never meet its
# Xwayland, nor it theirs. That takes root: as another user (who could make the namespaces
# in a user namespace of their own, but there mount a /tmp/.X11-unix only as its root, whom
# sway refuses), the session shares the machine's X sockets.
# Usage: with-sway.sh [--xwayland] command [args...]
set -euo pipefail
if [[ -z "${QUORVEL_OWN_X_SOCKETS:-}" && $(id -u) -eq 0 ]]; then
    QUORVEL_OWN_X_SOCKETS=1 exec unshare --net --mount -- "$0" "$@"
fi
if [[ -n "${QUORVEL_OWN_X_SOCKETS:-}" ]]; then
    unset QUORVEL_OWN_X_SOCKETS
    mkdir -p -m 1777 /tmp/.X11-unix
    mount -t tmpfs -o mode=1777 x11-sockets /tmp/.X11-unix
fi
here=$(dirname "$0")
source "$here/session.sh"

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
processes+=($!)
sway=$!

socket_of() {
    compgen -G "$session/runtime/$1" | head -n1
}
ready() {
    SWAYSOCK=$(socket_of 'sway-ipc.*.sock') && WAYLAND_DISPLAY=$(socket_of 'wayland-[0-9]') &&
        SWAYSOCK=$SWAYSOCK swaymsg -t get_outputs >/dev/null 2>&1
}
await_compositor "$session/sway.log" sway "$sway" 20
export SWAYSOCK WAYLAND_DISPLAY
unset DISPLAY
use_caller_runtime

exec {input_out}< <(exec "$here/virtual-input.py")
processes+=($!)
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
    display=$(cat "$session/runtime/display" 2>/dev/null) || true
    [[ -n "$display" ]] || { echo "with-sway.sh: sway has no Xwayland" >&2; exit 1; }
    use_xwayland "$display"
    admit_caller_to_xwayland
fi

run_in_session "$session/sway.log" "${SWAY_LOG:-}" "$@"
