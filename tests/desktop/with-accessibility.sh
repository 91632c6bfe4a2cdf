#!/usr/bin/env bash
# Runs a command with a session bus of its own and the accessibility bus on it, as a
# desktop session has them, so that programs started by the command show their
# accessibility tree (Qt's is on once the bus is there and
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set) and read-panel.py can read it.
# Usage: with-accessibility.sh command [args...]
#
# Each run has a home of its own: HOME and the XDG folders, where the buses and the
# programs they start keep their sockets, caches and settings, removed when the run ends.
# Nothing of the machine's home or temporary folder is read or written. The command sees
# WITH_ACCESSIBILITY_NAMESPACE=1 when it runs in a process namespace of its own.
#
# The buses and the services they start on demand outlive the command unless they are
# made to end, and hold on to its output meanwhile, for which a test runner waits. So
# all of it runs in a process namespace of its own, ended with the command, and the
# buses' output goes nowhere.
set -euo pipefail

if [[ "${WITH_ACCESSIBILITY_STAGE:-}" == "" ]]; then
    namespace=(unshare --pid --fork --mount-proc --kill-child)
    [[ $(id -u) -eq 0 ]] || namespace=(unshare --user --map-root-user --pid --fork --mount-proc --kill-child)
    # Where no namespace may be made, the services are left to end with the buses.
    "${namespace[@]}" true 2>/dev/null || namespace=()
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    trap 'exit 143' TERM INT
    status=0
    WITH_ACCESSIBILITY_HOME=$home WITH_ACCESSIBILITY_NAMESPACE=$((${#namespace[@]} > 0)) \
        WITH_ACCESSIBILITY_STAGE=bus "${namespace[@]}" "$0" "$@" || status=$?
    exit "$status"
fi

if [[ "$WITH_ACCESSIBILITY_STAGE" == bus ]]; then
    home=$WITH_ACCESSIBILITY_HOME
    export HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache
    export XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state XDG_RUNTIME_DIR=$home/runtime
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # The session bus's own settings, but for its socket: in the runtime folder rather than
    # in /tmp, where it is left behind when the namespace ends the bus.
    sed "s|<listen>[^<]*</listen>|<listen>unix:dir=$XDG_RUNTIME_DIR</listen>|" \
        /usr/share/dbus-1/session.conf >"$home/session.conf"
    WITH_ACCESSIBILITY_STAGE=command exec dbus-run-session --config-file="$home/session.conf" \
        -- "$0" "$@" 3>&1 4>&2 >/dev/null 2>&1
fi
exec 1>&3 2>&4 3>&- 4>&-

# Asking for the bus's address starts it; a program started before would not find it.
# (The address is not handed on in AT_SPI_BUS_ADDRESS: a Qt 6.4 program given it never
# joins the bus.)
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
