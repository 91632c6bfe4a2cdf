#!/usr/bin/env bash
# Runs a command inside a headless GNOME Shell session of its own: gnome-shell as a
# Wayland compositor with one 1280x1024 virtual monitor, with Xwayland beside it only
# under --xwayland. gnome-shell asks logind on the system bus, so a
# private system bus is started for it; it runs with a session bus of its own, its
# settings in a key file made for this run, and an extension of the test's own
# (gnome/, in the form the shell's release loads) that turns on the unsafe mode in which
# org.gnome.Shell.Eval answers. As root it runs as the unprivileged user nobody (65534),
# with a private HOME and XDG_RUNTIME_DIR handed to that user.
# The command runs as the caller with WAYLAND_DISPLAY (a full path), GNOME_SHELL_BUS (the
# shell's session bus address), XDG_CURRENT_DESKTOP=GNOME and QT_QPA_PLATFORM=wayland.
# With --xwayland, DISPLAY is the shell's Xwayland and QT_QPA_PLATFORM=xcb instead.
# GNOME_SHOTS is a folder the shell can write its screenshots into.
# With GNOME_LOG=FILE, the shell's log is kept there.
# Usage: with-gnome.sh [--xwayland] command [args...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"
# Where the shell writes the screenshots it is asked for.
mkdir -m 1777 "$session/shots"

# A system bus that lets everyone in and everything through: gnome-shell only needs
# to find one; no logind answers on it. The session bus is made the same way, so that
# the caller, root or not, reaches the shell on it.
start_bus system "$session/system_bus"
start_bus session "$session/runtime/bus" "${as_user[@]}"

# The test's extension, in the form this shell loads: GNOME Shell 45 made extensions ES
# modules and loads no other kind (module/), where 43 runs them as scripts (legacy/);
# either head is followed by the same body. It is given for the running release alone.
shell_version=$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9]*\)\..*/\1/p')
[[ -n "$shell_version" ]] || { echo "with-gnome.sh: no GNOME Shell version: $(gnome-shell --version)" >&2; exit 1; }
form=legacy
((shell_version < 45)) || form=module
extension=test-eval@quorvel.example
folder=$session/home/.local/share/gnome-shell/extensions/$extension
mkdir -p "$folder" "$session/home/.config/glib-2.0/settings"
jq --arg version "$shell_version" '. + {"shell-version": [$version]}' "$here/gnome/metadata.json" \
    >"$folder/metadata.json"
cat "$here/gnome/$form/extension.js" "$here/gnome/test-desktop.js" >"$folder/extension.js"
cat >"$session/home/.config/glib-2.0/settings/keyfile" <<SETTINGS
[org/gnome/shell]
enabled-extensions=['$extension']
disable-user-extensions=false
welcome-dialog-last-shown-version='999'
[org/gnome/desktop/notifications]
show-banners=false
SETTINGS
[[ ${#as_user[@]} -eq 0 ]] || chown -R 65534:65534 "$session/home"

for _ in $(seq 200); do
    [[ -S "$session/system_bus" && -S "$session/runtime/bus" ]] && break
    sleep 0.05
done

# RUNNING_UNDER_GDM=1 makes mutter number its X display from 1024 up, clear of the X
# servers of the other tests; XDG_CURRENT_DESKTOP is what a GNOME session sets.
x11=(--no-x11)
$xwayland && x11=()
env -i PATH=/usr/bin:/bin HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$session/runtime/bus" \
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$session/system_bus" \
    GSETTINGS_BACKEND=keyfile XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland \
    RUNNING_UNDER_GDM=1 \
    "${as_user[@]}" gnome-shell --headless --wayland "${x11[@]}" --virtual-monitor 1280x1024 \
    >"$session/gnome.log" 2>&1 &
processes+=($!)
shell=$!

export GNOME_SHELL_BUS="unix:path=$session/runtime/bus" GNOME_SHOTS="$session/shots"
shell_eval() {
    DBUS_SESSION_BUS_ADDRESS=$GNOME_SHELL_BUS gdbus call --session --timeout 5 --dest org.gnome.Shell \
        --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "$1" 2>/dev/null
}
ready() {
    WAYLAND_DISPLAY=$(compgen -G "$session/runtime/wayland-[0-9]" | head -n1) &&
        [[ "$(shell_eval 'Main.layoutManager._startingUp')" == "(true, 'false')" ]]
}
await_compositor "$session/gnome.log" gnome-shell "$shell" 30
export WAYLAND_DISPLAY XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORM=wayland
unset DISPLAY
use_caller_runtime

if $xwayland; then
    display=$(shell_eval 'testDesktop.getenv("DISPLAY")' | sed -n "s/^(true, '\"\\(.*\\)\"')\$/\\1/p")
    [[ -n "$display" ]] || { echo "with-gnome.sh: gnome-shell has no Xwayland" >&2; exit 1; }
    auth=$(shell_eval 'testDesktop.getenv("XAUTHORITY")' | sed -n "s/^(true, '\"\\(.*\\)\"')\$/\\1/p")
    use_xwayland "$display" "$auth"
fi

run_in_session "$session/gnome.log" "${GNOME_LOG:-}" "$@"
