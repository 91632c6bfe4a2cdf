#!/usr/bin/env bash
# The harness of the X server and desktop tests (desktop/harness.sh) says where a test
# stopped: a wait that gives up says what it waited for, and a script still waiting when
# its own time limit ends (time-limit.sh) says what for and what was still running, and
# fails, before CTest would cut it off without a word.
# Usage: test_time_limit.sh
set -euo pipefail
here=$(dirname "$0")
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# Runs a script that sources the harness, with a time limit of $1 seconds (none if empty),
# its output into $out; prints its status.
harness() {
    local limit=(-u QUORVEL_TIME_LIMIT) status=0
    [[ -z "$1" ]] || limit=("QUORVEL_TIME_LIMIT=$1")
    shift
    env -u QUORVEL_DEADLINE "${limit[@]}" PANEL_EXECUTABLE=/bin/false \
        bash -c "set -euo pipefail; source '$here/desktop/x11-driver.sh'; $*" >"$out" 2>&1 || status=$?
    echo "$status"
}

expect_output() {
    grep -qF -- "$1" "$out" || {
        echo "$2: expected '$1' in the output, which is:" >&2
        sed 's/^/    /' "$out" >&2
        exit 1
    }
}

# A wait that cannot be met gives up and says what for.
status=$(harness "" 'wait_until test -e /nonexistent/never || fail "the file never appeared"')
[[ "$status" == 1 ]] || { echo "a wait that gave up: status $status, expected 1" >&2; cat "$out" >&2; exit 1; }
expect_output "wait_until: gave up after" "a wait that gave up"
expect_output "waiting for: test -e /nonexistent/never" "a wait that gave up"
expect_output "the file never appeared" "a wait that gave up"

# A wait gives up by the clock, not by a count of tries: a command slow to answer is asked
# fewer times within the same patience (200 tries of a command that takes 1 s took 200 s).
tries=$(mktemp)
trap 'rm -f "$out" "$tries"' EXIT
status=$(harness "" "slow_no() { echo >>'$tries'; sleep 1; false; }; WAIT_PATIENCE=2 wait_until slow_no || fail 'never'")
[[ "$status" == 1 ]] || { echo "a slow wait that gave up: status $status, expected 1" >&2; cat "$out" >&2; exit 1; }
asked=$(wc -l <"$tries")
((asked >= 2 && asked <= 4)) || { echo "a slow wait with 2 s of patience asked $asked times, expected 2 to 4" >&2; cat "$out" >&2; exit 1; }

# A wait that hangs, in a command that never returns, is ended by the time limit, which
# says what was waited for and what still ran, and fails the script through fail().
status=$(harness 3 'on_failure() { echo "on_failure ran"; }; wait_until sleep 3600; echo "the wait returned"')
[[ "$status" == 1 ]] || { echo "a wait that hung: status $status, expected 1" >&2; cat "$out" >&2; exit 1; }
expect_output "its own time limit of 3 s ended" "a wait that hung"
expect_output "waiting for: sleep 3600 (for " "a wait that hung"
expect_output "still running:" "a wait that hung"
expect_output "stopped at its own time limit" "a wait that hung"
expect_output "on_failure ran" "a wait that hung"
! grep -qF "the wait returned" "$out" || { echo "a wait that hung: the script went on after its time limit" >&2; cat "$out" >&2; exit 1; }
echo "--- a wait that hung, as the harness tells it:"
cat "$out"
echo "a wait that gave up and a wait that hung each said what they waited for"
