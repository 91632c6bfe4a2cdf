#!/usr/bin/env bash
# Runs a command against an X server of its own: starts Xvfb on a free display, runs the
# command with DISPLAY set to it, and stops the server afterwards. Tests that need real X
# input or screenshots run through this, so the suite needs no display of its own. The
# command runs with a home of its own (HOME and the XDG folders), removed afterwards, so
# that nothing it starts reads or writes the machine's.
# Usage: with-xvfb.sh [--size WxH] command [args...]
set -euo pipefail
source "$(dirname "$0")/../time-limit.sh"

size=1024x768
if [[ "${1:-}" == --size ]]; then
    size=$2
    shift 2
fi

# -noreset: the server otherwise resets whenever its last client leaves, and a client
# connecting meanwhile (a short-lived xprop while a program starts) is refused.
# The server chooses the display itself: it takes the first number whose socket no other
# server holds (with -displayfd it writes no lock file) and writes that number once it
# accepts connections. So servers started side
# by side, here or from another checkout, never share a screen, and nothing is polled.
home=$(mktemp -d)
numberfile=$home/display
server=
cleanup() {
    if [[ -n "$server" ]]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$home"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
server_log=$home/xvfb.log
Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp -dpi 96 3>"$numberfile" >"$server_log" 2>&1 &
server=$!

# What the server and its children (the keymap compiler) are doing, and what it said.
server_state() {
    ps -o pid=,stat=,wchan:32=,etime=,time=,args= -p "$server" --ppid "$server" >&2 || true
    if [[ -r /proc/$server/stack ]]; then
        echo "its kernel stack:" >&2
        cat "/proc/$server/stack" >&2 || true
    fi
    echo "what it said:" >&2
    cat "$server_log" >&2
}

# The wait is on the number itself, however long a busy machine keeps the server from
# writing it: a soak saw a live server still silent after more than 20 s. It ends at once
# if the server does.
patience=60
deadline=$((SECONDS + patience))
while [[ ! -s "$numberfile" ]]; do
    kill -0 "$server" 2>/dev/null || { echo "with-xvfb.sh: Xvfb did not start; it said:" >&2; cat "$server_log" >&2; exit 1; }
    ((SECONDS < deadline)) || { echo "with-xvfb.sh: Xvfb chose no display within $patience s:" >&2; server_state; exit 1; }
    sleep 0.05
done
display=$(tr -d '\n' <"$numberfile")

export DISPLAY=":$display"
unset QT_QPA_PLATFORM
export HOME=$home/home XDG_CONFIG_HOME=$home/home/.config XDG_CACHE_HOME=$home/home/.cache
export XDG_DATA_HOME=$home/home/.local/share XDG_STATE_HOME=$home/home/.local/state
export XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$@"
