# shellcheck shell=bash
# Sourced by the with-*.sh scripts: the plumbing every desktop session of a test shares.
# It makes the session's folder (in $session, with home/ and runtime/ for the compositor),
# and, as root, hands those to the unprivileged user nobody (65534), as whom compositors
# that refuse root then run: as_user is the command prefix that runs as that user, empty
# when the caller is not root. Every process the script starts in the background goes
# into processes; on exit they are stopped newest first, and the folder removed.
# A first argument --xwayland is taken off the script's arguments and sets xwayland=true:
# the command is to run through the compositor's Xwayland (see use_xwayland).
source "$(dirname "${BASH_SOURCE[0]}")/../time-limit.sh"
xwayland=false
if [[ "${1:-}" == --xwayland ]]; then
    xwayland=true
    shift
fi

# Every compositor here binds an X socket for its Xwayland in /tmp/.X11-unix as it starts,
# natively too, and a system makes that folder at boot (root's, mode 1777, as an X server
# makes it). A fresh /tmp (a container's) has none, and the first compositor to make it
# makes it as it likes: sway as its user with mode 755, mutter 48 under the umask; KWin
# then binds nothing in it (not sticky), and mutter refuses it (not writable by all). So
# every session makes it as the system does before its compositor starts, whichever test
# of a run comes first.
mkdir -p -m 1777 /tmp/.X11-unix

session=$(mktemp -d)
processes=()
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
# Newest first: a process is stopped before whatever it was started on.
cleanup() {
    local i
    for ((i = ${#processes[@]} - 1; i >= 0; i--)); do
        stop "${processes[i]}"
    done
    rm -rf "$session"
}
trap cleanup EXIT

mkdir -m 700 "$session/home" "$session/runtime"
# The user a compositor runs as may not reach the caller's checkout (a private home, a
# folder made by mktemp -d): the helpers it runs are copied into the session folder.
tools=$session/tools
mkdir -m 755 "$tools"
cp "$(dirname "${BASH_SOURCE[0]}")"/*.py "$tools/"
chmod 644 "$tools"/*.py
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    chown 65534:65534 "$session/home" "$session/runtime"
    chmod 711 "$session" # nobody passes through to its own folders, and sees nothing else
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# Starts a bus of type $1 (system or session) listening at the socket $2, with the rest
# of the arguments as the command prefix it runs under; it lets everyone in and everything
# through, so that the caller, root or not, reaches what the compositor offers on it.
start_bus() {
    local type=$1 socket=$2
    shift 2
    cat >"$session/$type.conf" <<CONFIG
<busconfig>
  <type>$type</type>
  <listen>unix:path=$socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
CONFIG
    chmod 644 "$session/$type.conf"
    "$@" dbus-daemon --config-file="$session/$type.conf" --nofork --nopidfile >/dev/null 2>&1 &
    processes+=($!)
}

# Waits up to $4 seconds for the script's ready() to pass, and gives up as soon as the
# compositor ($2, process $3) ends; either way without it, its log ($1) is shown.
await_compositor() {
    local log=$1 name=$2 process=$3 seconds=$4
    for _ in $(seq $((seconds * 20))); do
        ready && return 0
        kill -0 "$process" 2>/dev/null ||
            { echo "$(basename "$0"): $name ended:" >&2; cat "$log" >&2; exit 1; }
        sleep 0.05
    done
    ready || { echo "$(basename "$0"): $name did not start within $seconds s" >&2; cat "$log" >&2; exit 1; }
}

# Clients of the caller's own keep their runtime files apart from the compositor's.
use_caller_runtime() {
    if [[ $(id -u) -eq 0 ]]; then
        mkdir -m 700 "$session/caller"
        export XDG_RUNTIME_DIR="$session/caller"
    else
        export XDG_RUNTIME_DIR="$session/runtime"
    fi
}

# A compositor's Xwayland lets in the compositor's own user only; as root, that user
# (nobody) lets the caller in too, by its user name (xhost's server-interpreted
# localuser); xhost's line saying so is not kept.
admit_caller_to_xwayland() {
    if ((${#as_user[@]})); then
        "${as_user[@]}" xhost "+SI:localuser:$(id -un)" >/dev/null
    fi
}

# The caller's programs run as X11 clients of the compositor's Xwayland at display $1,
# with a copy of the authority file $2 where the compositor keeps one.
use_xwayland() {
    export DISPLAY=$1 QT_QPA_PLATFORM=xcb
    if [[ -n "${2:-}" ]]; then
        cat "$2" >"$session/caller.xauth"
        export XAUTHORITY="$session/caller.xauth"
    fi
}

# Runs the caller's command and exits with its status; the compositor's log ($1) is
# kept at $2 first, when $2 is given.
run_in_session() {
    local log=$1 keep=$2
    shift 2
    local status=0
    "$@" || status=$?
    [[ -z "$keep" ]] || cp "$log" "$keep"
    exit "$status"
}
