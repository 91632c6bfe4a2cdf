#!/usr/bin/env bash
# Runs a command with a screen reader listening: Orca with settings of its own, on the
# buses and in the home of its own that with-accessibility.sh gives it, logging every
# utterance to $ORCA_LOG as a line "SPEECH OUTPUT: '...'". Run it under with-xvfb.
# When the command fails, Orca's events and utterances are printed after its output.
# Usage: with-orca.sh command [args...]
#
# Only one Orca runs per user on a machine: a second one refuses to start while another
# of the same user runs. with-accessibility.sh runs each in a process namespace of its own,
# where this Orca, its buses and whatever they start are the only processes, and all of
# them end with the namespace. Where namespaces are not allowed (a container may forbid
# them), the runs on the machine take turns instead.
set -euo pipefail
: "${DISPLAY:?run with-orca.sh under with-xvfb.sh}"

# A command already run through with-accessibility.sh (as the X server tests are) has its
# buses and process namespace, and Orca shares them.
if [[ "${WITH_ORCA_STAGE:-}" == "" && "${WITH_ACCESSIBILITY_STAGE:-}" != command ]]; then
    WITH_ORCA_STAGE=orca exec "$(dirname "$0")/../desktop/with-accessibility.sh" "$0" "$@"
fi
if ((!WITH_ACCESSIBILITY_NAMESPACE)); then
    # Turns are taken on this script itself, which every run on the machine has.
    exec 9<"$0"
    flock -w 300 9 || { echo "with-orca.sh: another run held Orca for 5 minutes" >&2; exit 1; }
fi
mkdir -p "$XDG_DATA_HOME/orca"

# Orca keeps the accessibility switch in GSettings; a store of its own keeps the
# machine's untouched.
export GSETTINGS_BACKEND=memory
# A settings file means this is not the first start, so Orca asks no set-up questions.
# No speech synthesiser: Orca still logs each utterance before it would hand it over, and
# nothing is spawned to speak it. Keys echo nothing, so the log holds only what the
# program's own events make Orca say.
cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<'EOF'
{
    "general": {
        "speechServerFactory": "no-synthesiser",
        "speechFactoryModules": [],
        "enableBraille": false,
        "enableKeyEcho": false,
        "enableEchoByCharacter": false,
        "enableEchoByWord": false,
        "enableTutorialMessages": false,
        "enableMnemonicSpeaking": false
    },
    "pronunciations": {},
    "keybindings": {},
    "profiles": {"default": {"profile": ["Default", "default"]}}
}
EOF

# Orca's own hook for user code, run as it loads its settings: the log is read while
# Orca runs, so it is written line by line rather than in blocks, and without the finest
# detail, which costs time on a busy machine.
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'EOF'
from orca import debug
debug.debugLevel = debug.LEVEL_INFO
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
EOF

# What differs between the Orca releases the tests meet is wording only: the table of it,
# chosen by the version Orca reports, and handed to the command. The command listens for
# the same things on each.
#   orca_ready        Orca's log line once it listens to the programs' events
#   ORCA_SPEECH_TAIL  what follows an utterance's closing quote on its log line (the voice
#                     it would have used), as an extended regular expression
#   ORCA_PUSH_BUTTON  what Orca calls a push button (AT-SPI's name of the role)
#   ORCA_OPENING_END  how the utterances presenting a window as it becomes active end (its
#                     title and role, a warning's text), as an extended regular expression:
#                     Orca 43 ends them with a full stop, Orca 48 goes on in the same breath
#                     to what has the focus there
#   ORCA_RENAMED_END  what follows the new caption of the focused button as Orca reads it:
#                     Orca 43 says the caption alone, Orca 48 the button anew, with its role
#   ORCA_VALUE_AFTER_ROLE  how a list's value follows its role as the focus enters it:
#                     Orca 43 ends the role with a full stop and says the value on its own,
#                     Orca 48 says the value in the same utterance
#   ORCA_FIELD_ROLE   the role Orca's Where Am I gives the field of an editable list, after
#                     its name: Orca 43 names the list's role, Orca 48 none (it reads the
#                     field's name and then its text)
#   ORCA_NAMES_LISTS_TAP  whether Orca names the tap a list is in as the focus enters the list
#                     from another tap: Orca 43 names every control's new surroundings,
#                     Orca 48 none of a combo box's (speech_generator.py,
#                     _generate_combo_box() has no _generate_default_prefix(), which
#                     every other control's generator begins with)
#   ORCA_LOGGED_OBJECT  how Orca's log names an object, as a printf format of its role
#                     and its name
orca_version=$(/usr/bin/orca --version 2>/dev/null | grep -o -m1 '[0-9][0-9.]*') || orca_version=unknown
case "${orca_version%%.*}" in
43) orca_ready="ORCA: Starting registry"
    ORCA_SPEECH_TAIL="( voice=[a-z]+)?( ?\[?\{.*)?"
    ORCA_PUSH_BUTTON="push button"
    ORCA_OPENING_END="\\."
    ORCA_RENAMED_END=""
    ORCA_VALUE_AFTER_ROLE="\\."
    ORCA_FIELD_ROLE=" editable combo box"
    ORCA_NAMES_LISTS_TAP=yes
    ORCA_LOGGED_OBJECT="[%s | %s]" ;;
48) orca_ready="ORCA: Starting Atspi main event loop"
    ORCA_SPEECH_TAIL="( \[?\{.*)?"
    ORCA_PUSH_BUTTON="button"
    ORCA_OPENING_END=""
    ORCA_RENAMED_END=" button\\."
    ORCA_VALUE_AFTER_ROLE=" .+\\."
    ORCA_FIELD_ROLE=""
    ORCA_NAMES_LISTS_TAP=no
    ORCA_LOGGED_OBJECT="[%s: '%s']" ;;
*) echo "with-orca.sh: Orca $orca_version: its wording is known for 43 and 48 only" >&2; exit 1 ;;
esac
export ORCA_SPEECH_TAIL ORCA_PUSH_BUTTON ORCA_OPENING_END ORCA_RENAMED_END ORCA_VALUE_AFTER_ROLE
export ORCA_FIELD_ROLE ORCA_NAMES_LISTS_TAP ORCA_LOGGED_OBJECT

export ORCA_LOG=$HOME/orca.log
/usr/bin/orca --debug --debug-file="$ORCA_LOG" >"$HOME/orca.out" 2>&1 &
orca=$!
# In a namespace of its own Orca ends with it. Taking turns, it is stopped here; it may
# not end on being asked to.
stop_orca() {
    kill "$orca" 2>/dev/null || return 0
    for _ in $(seq 60); do
        kill -0 "$orca" 2>/dev/null || return 0
        sleep 0.05
    done
    kill -KILL "$orca" 2>/dev/null || true
}
trap 'status=$?; ((WITH_ACCESSIBILITY_NAMESPACE)) || stop_orca; exit "$status"' EXIT
for _ in $(seq 600); do
    grep -qF "$orca_ready" "$ORCA_LOG" 2>/dev/null && break
    kill -0 "$orca" 2>/dev/null || { cat "$HOME/orca.out" >&2; echo "with-orca.sh: Orca did not start" >&2; exit 1; }
    sleep 0.05
done
grep -qF "$orca_ready" "$ORCA_LOG" || { echo "with-orca.sh: Orca not ready in 30 s" >&2; exit 1; }

status=0
"$@" || status=$?
if ((status != 0)); then
    # What Orca received and said, in order: enough to tell its own slips from the
    # program's. ORCA_LOG_KEEP=FILE keeps the whole log too.
    echo "--- Orca's events and utterances:" >&2
    grep -E "OBJECT EVENT|SPEECH OUTPUT" "$ORCA_LOG" >&2 || true
    if [[ -n "${ORCA_LOG_KEEP:-}" ]]; then
        cp "$ORCA_LOG" "$ORCA_LOG_KEEP"
        echo "with-orca.sh: Orca's log kept in $ORCA_LOG_KEEP" >&2
    fi
fi
exit "$status"
