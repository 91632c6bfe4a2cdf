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
await_compositor "$session/kwin.log" kwin_wayland "$kwin" 30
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
use_caller_runtime

if $xwayland; then
    # Until KWin has started Xwayland and the program it runs then: on two busy cores
    # that has taken over 20 s.
    for _ in $(seq 1200); do
        [[ -s "$session/runtime/display" ]] && break
        kill -0 "$kwin" 2>/dev/null || { echo "with-kde.sh: kwin_wayland ended:" >&2; cat "$session/kwin.log" >&2; exit 1; }
        sleep 0.05
    done
    { read -r DISPLAY && read -r auth; } <"$session/runtime/display" || true
    [[ -n "${DISPLAY:-}" ]] ||
        { echo "with-kde.sh: KWin has no Xwayland after 60 s:" >&2; cat "$session/kwin.log" >&2; exit 1; }
    if [[ -n "${auth:-}" ]]; then
        cat "$auth" >"$session/caller.xauth"
        export XAUTHORITY="$session/caller.xauth"
    fi
    export DISPLAY QT_QPA_PLATFORM=xcb
    admit_caller_to_xwayland
fi

run_in_session "$session/kwin.log" "${KWIN_LOG:-}" "$@"
