#!/usr/bin/env bash
# Runs a command under openbox, a real window manager, on the X server in DISPLAY (start
# that with with-xvfb.sh), with openbox's own default settings; stops openbox afterwards.
# Usage: with-xvfb.sh with-openbox.sh command [args...]
set -euo pipefail

log=$(mktemp)
wm=
cleanup() {
    if [[ -n "$wm" ]]; then
        kill "$wm" 2>/dev/null || true
        wait "$wm" 2>/dev/null || true
    fi
    rm -f "$log"
}
trap cleanup EXIT

# A window manager is running once the root window names its check window, and that
# window names the manager.
managing() {
    local check
    check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*# //p')
    [[ -n "$check" ]] && xprop -id "$check" -notype _NET_WM_NAME 2>/dev/null | grep -q '"Openbox"'
}

# No session manager to register with; HOME for a test run holds no openbox settings.
openbox --sm-disable >"$log" 2>&1 &
wm=$!
for _ in $(seq 400); do
    managing && break
    kill -0 "$wm" 2>/dev/null || { echo "with-openbox.sh: openbox ended:" >&2; cat "$log" >&2; exit 1; }
    sleep 0.05
done
managing || { echo "with-openbox.sh: openbox did not take the screen within 20 s" >&2; exit 1; }
# It names itself before it has finished starting; a window mapped meanwhile may be lost.
"$(dirname "$0")/wait-for-window-manager.py" 20 || { cat "$log" >&2; exit 1; }
# A test may hold the window manager back (SIGSTOP) to see the panel before it answers.
export WINDOW_MANAGER_PID=$wm
"$@"
