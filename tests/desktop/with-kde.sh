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
# XDG_CURRENT_DESKTOP=KDE and QT_QPA_PLATFORM=wayland. With --xwayland, DISPLAY is KWin's
# Xwayland and QT_QPA_PLATFORM=xcb instead. With KWIN_LOG=FILE, KWin's log is kept there.
# Usage: with-kde.sh [--xwayland] command [args...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
xwayland=false
if [[ "${1:-}" == --xwayland ]]; then
    xwayland=true
    shift
fi

session=$(mktemp -d)
processes=()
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
    local i
    for ((i = ${#processes[@]} - 1; i >= 0; i--)); do
        stop "${processes[i]}"
    done
    rm -rf "$session"
}
trap cleanup EXIT

mkdir -m 700 "$session/home" "$session/runtime"
mkdir -m 1777 "$session/scripts" "$session/shots"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    chown 65534:65534 "$session/home" "$session/runtime"
    chmod 711 "$session"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
cp /usr/bin/kwin_wayland "$session/kwin_wayland"
chmod 755 "$session/kwin_wayland"

# A session bus that lets everyone in, so that the caller, root or not, reaches KWin.
cat >"$session/session.conf" <<CONFIG
<busconfig>
  <type>session</type>
  <listen>unix:path=$session/runtime/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
CONFIG
chmod 644 "$session/session.conf"
"${as_user[@]}" dbus-daemon --config-file="$session/session.conf" --nofork --nopidfile >/dev/null 2>&1 &
processes+=($!)
for _ in $(seq 200); do
    [[ -S "$session/runtime/bus" ]] && break
    sleep 0.05
done

# The script every window is reported by as KWin adds it, in order: how the driver
# numbers windows, oldest first (KWin's own ids are UUIDs).
cat >"$session/scripts/numbering.js" <<'SCRIPT'
workspace.clientAdded.connect(function (window) {
    print("test-desktop added " + window.internalId.toString());
});
SCRIPT
chmod 644 "$session/scripts/numbering.js"

# Under --xwayland, KWin starts a program once its Xwayland is up, and that program
# says where it is.
started=()
x11=()
if $xwayland; then
    x11=(--xwayland)
    cat >"$session/say-display" <<'SAY'
#!/bin/sh
printf '%s\n%s\n' "$DISPLAY" "$XAUTHORITY" >"$XDG_RUNTIME_DIR/display.new" &&
    mv "$XDG_RUNTIME_DIR/display.new" "$XDG_RUNTIME_DIR/display"
SAY
    chmod 755 "$session/say-display"
    started=("$session/say-display")
fi
env -i PATH=/usr/bin:/bin HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$session/runtime/bus" \
    XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland \
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
    "${as_user[@]}" "$session/kwin_wayland" --virtual --width 1280 --height 1024 \
    --no-lockscreen --no-global-shortcuts --no-kactivities "${x11[@]}" "${started[@]}" \
    >"$session/kwin.log" 2>&1 &
processes+=($!)
kwin=$!

export KDE_SESSION_BUS="unix:path=$session/runtime/bus"
scripting() {
    DBUS_SESSION_BUS_ADDRESS=$KDE_SESSION_BUS gdbus call --session --timeout 5 --dest org.kde.KWin \
        --object-path "$@" 2>/dev/null
}
ready() {
    WAYLAND_DISPLAY=$(compgen -G "$session/runtime/wayland-[0-9]" | head -n1) &&
        scripting /Scripting --method org.kde.kwin.Scripting.isScriptLoaded none >/dev/null
}
for _ in $(seq 600); do
    ready && break
    kill -0 "$kwin" 2>/dev/null || { echo "with-kde.sh: kwin_wayland ended:" >&2; cat "$session/kwin.log" >&2; exit 1; }
    sleep 0.05
done
ready || { echo "with-kde.sh: kwin_wayland did not start within 30 s" >&2; cat "$session/kwin.log" >&2; exit 1; }
id=$(scripting /Scripting --method org.kde.kwin.Scripting.loadScript "$session/scripts/numbering.js" test-desktop-numbering |
    tr -dc 0-9)
scripting "/$id" --method org.kde.kwin.Script.run >/dev/null ||
    { echo "with-kde.sh: KWin ran no script" >&2; exit 1; }

exec {input_out}< <(exec env XDG_RUNTIME_DIR="$session/runtime" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
    "${as_user[@]}" /usr/bin/python3 "$here/fake-input.py" serve "$session/runtime/input")
processes+=($!)
read -r -t 20 -u "$input_out" line || true
[[ "${line:-}" == ready ]] || { echo "with-kde.sh: no fake input" >&2; exit 1; }

export WAYLAND_DISPLAY KDE_INPUT="$session/runtime/input" KDE_LOG="$session/kwin.log"
export KDE_SCRIPTS="$session/scripts" KDE_SHOTS="$session/shots"
export XDG_CURRENT_DESKTOP=KDE QT_QPA_PLATFORM=wayland
unset DISPLAY
if [[ $(id -u) -eq 0 ]]; then
    mkdir -m 700 "$session/caller"
    export XDG_RUNTIME_DIR="$session/caller"
else
    export XDG_RUNTIME_DIR="$session/runtime"
fi

if $xwayland; then
    for _ in $(seq 400); do
        [[ -s "$session/runtime/display" ]] && break
        kill -0 "$kwin" 2>/dev/null || { echo "with-kde.sh: kwin_wayland ended:" >&2; cat "$session/kwin.log" >&2; exit 1; }
        sleep 0.05
    done
    { read -r DISPLAY && read -r auth; } <"$session/runtime/display" || true
    [[ -n "${DISPLAY:-}" ]] || { echo "with-kde.sh: KWin has no Xwayland:" >&2; cat "$session/kwin.log" >&2; exit 1; }
    if [[ -n "${auth:-}" ]]; then
        cat "$auth" >"$session/caller.xauth"
        export XAUTHORITY="$session/caller.xauth"
    fi
    export DISPLAY QT_QPA_PLATFORM=xcb
    # Xwayland lets in KWin's own user only; that user lets the caller in too.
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
[[ -z "${KWIN_LOG:-}" ]] || cp "$session/kwin.log" "$KWIN_LOG"
exit "$status"
