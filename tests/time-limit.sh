# shellcheck shell=bash
# Sourced by the scripts that start a test's X server or desktop session, and by the
# harness they run: fixes the moment the test's own time limit ends. CTest hands each
# test QUORVEL_TIME_LIMIT, some seconds less than its TIMEOUT (tests/CMakeLists.txt); the
# first of these scripts to start turns it into QUORVEL_DEADLINE, the time it ends, which
# the harness (desktop/harness.sh) watches: when it passes, the harness says what it was
# waiting for and fails, while CTest would only have cut the test off.
if [[ -n "${QUORVEL_TIME_LIMIT:-}" && -z "${QUORVEL_DEADLINE:-}" ]]; then
    export QUORVEL_DEADLINE=$((EPOCHSECONDS + QUORVEL_TIME_LIMIT))
fi
