#!/usr/bin/env bash
# The panel as a user sees it part way through a serving, driven with real X input: tap 1
# enabled with "2 Litre" and pouring, tap 2 enabled with "5 Litre". One picture of the
# window is taken and the colours a user would see are checked in it; with SCREENSHOT=FILE
# the picture is kept (scripts/screenshot makes the README's picture so).
set -euo pipefail
source "$(dirname "$0")/../desktop/x11-driver.sh"

# The colours down a column of a picture, as "count colour" runs.
column_runs() {
    image_pixels "$1" "$2" "$3" 1 "$4" | uniq -c | awk '{ print $1 " " $2 }' | paste -sd' '
}

# How many pixels of a region are of a colour: an "r,g,b" pattern for grep -E.
count_colour() {
    image_pixels "$shot" "$2" "$3" "$4" "$5" | grep -cE "^($1)\$" || true
}
dark_pattern='([0-9]|[1-9][0-9]),([0-9]|[1-9][0-9]),([0-9]|[1-9][0-9])' # each of r, g, b below 100

start_panel
click_on combo1
key Down Down # "2 Litre"
click_on enable1
click_on combo2
key Down Down Down Down Down # "5 Litre"
click_on enable2
click_on onoff1
# Some 20 ticks of the 50 a serving lasts: the bar grows 100 of the glass's 5000 twips a
# tick, and has passed two fifths of the glass.
wait_for_pixel "${glass1[0]}" $((glass1[1] + glass1[2] * 2 / 5)) 128,128,128 ||
    fail "tap 1 did not pour two fifths of its glass"

pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
shot=$pictures/pouring.png
window_shot "$shot"
[[ -z "${SCREENSHOT:-}" ]] || cat "$shot" >"$SCREENSHOT"

# Tap 1 off again, before its serving expires: the glass stops where it is, and no
# warning opens. A glass is taken as stopped once it stays for five ticks.
click_on onoff1
glass_stays() {
    window_shot "$pictures/off.png"
    sleep 0.5
    window_shot "$pictures/later.png"
    [[ "$(column_runs "$pictures/off.png" "${glass1[@]}")" == \
        "$(column_runs "$pictures/later.png" "${glass1[@]}")" ]]
}
wait_until glass_stays && [[ -z "$(open_warnings)" ]] || fail "tap 1 did not turn off"
pixel_is "${glass1[0]}" $((glass1[1] + glass1[2] - 2)) 255,255,0 || fail "tap 1 poured to the end"

# The solenoids: ON on green for the enabled taps, OFF on red for tap 3.
for tap in 1 2 3; do
    i=$(((tap - 1) * 2))
    expected=$([[ $tap == 3 ]] && echo 255,0,0 || echo 0,255,0)
    got=$(image_pixels "$shot" "${indicators[i]}" "${indicators[i + 1]}" 1 1)
    [[ "$got" == "$expected" ]] || fail "tap $tap's indicator is $got, expected $expected"
done

# Tap 1's glass, top to bottom: the outline, the gray bar grown from the top, the yellow
# drink, the outline; sharp, so nothing but these four runs of plain colours.
runs=$(column_runs "$shot" "${glass1[@]}")
read -r top top_colour gray_rows gray yellow_rows yellow bottom bottom_colour extra \
    <<<"$runs" || true
[[ "$top $top_colour" == "1 0,0,0" && "$gray" == 128,128,128 && "$yellow" == 255,255,0 &&
    "$bottom $bottom_colour" == "1 0,0,0" && -z "$extra" ]] || fail "tap 1's glass reads: $runs"
((gray_rows >= 7 && gray_rows + yellow_rows == glass1[2] - 2)) ||
    fail "tap 1's bar is $gray_rows rows over $yellow_rows of drink"

# Tap 2 is enabled but off: its bar has not grown, the glass is full. (Its one-pixel bar
# lies in front of the outline's top edge, as the window stacks them.)
runs=$(column_runs "$shot" "${glass2[@]}")
[[ "$runs" =~ ^"1 128,128,128 331 255,255,0 1 " ]] || fail "tap 2's glass reads: $runs"

# The tap group captions in blue, the DIO captions in the default text colour.
for i in 0 2 4; do
    blue=$(count_colour 0,0,255 "${tap_captions[i]}" "${tap_captions[i + 1]}" 40 15)
    ((blue >= 10)) || fail "caption $(tap_group $((i / 2 + 1))) has $blue blue pixels"
    blue=$(count_colour 0,0,255 "${dio_captions[i]}" "${dio_captions[i + 1]}" 60 13)
    dark=$(count_colour "$dark_pattern" "${dio_captions[i]}" "${dio_captions[i + 1]}" 60 13)
    ((blue == 0 && dark >= 10)) ||
        fail "caption $(dio_group $((i / 2 + 1))) has $blue blue and $dark dark pixels"
done

# The window carries its icon for the desktop's task bar.
icon=$(xprop -id "$PANEL_WINDOW" _NET_WM_ICON)
[[ "$icon" == *"Icon (32 x 32)"* ]] || fail "the window has no icon: $icon"

close_panel_and_wait
wait_for_panel_exit
[[ "$PANEL_STATUS" == 0 ]] || fail "panel exited with $PANEL_STATUS"
echo "pouring panel drawn as expected${SCREENSHOT:+; picture in $SCREENSHOT}"
