#!/usr/bin/env bash
# The panel under a palette or style a user's desktop hands it, beside the panel as it is
# by default: test_theme.sh THEME, THEME one of those below. Tap 1 enabled with "2 Litre"
# and poured until its warning opens, in both; the pictures are read as a person would:
# every text reads (WCAG contrast of 4.5 or more against what lies behind it, 3 for the
# lists' arrows, which are not text), and every text is drawn whole, as by default (the
# same ink in the same place, whatever its colour). The lamps and the glass keep their
# colours. With SCREENSHOT=FILE the panel's picture under THEME is kept; with KEEP=DIR,
# every picture taken.
#
# The picture by default is the same for every theme, so the suite takes it once:
# test_theme.sh --reference DIR pours the panel as it is by default and keeps its picture
# as DIR/reference.png; given THEME_REFERENCE=DIR, a theme's run compares with that
# picture instead of pouring the default again. It must be newer than the panel it
# pictures. Without THEME_REFERENCE the run takes its own first.
set -euo pipefail
source "$(dirname "$0")/../desktop/x11-driver.sh"
theme=${1:?which theme}
reference_dir=
if [[ "$theme" == --reference ]]; then
    reference_dir=${2:?where to keep the reference picture}
fi
read_picture="$(dirname "$0")/read-picture.py"

pictures=$(mktemp -d)
trap '[[ -z "${KEEP:-}" ]] || cp -r "$pictures" "$KEEP"; rm -rf "$pictures"' EXIT
config=$pictures/config
mkdir -p "$config/qt6ct"

# What a user's desktop sets, one theme at a time, beside a default that sets none of it.
theme_environment=()
case "$theme" in
default | --reference) ;;
breeze-dark)
    # Plasma's own Breeze Dark colours, read by Qt's KDE theme from kdeglobals.
    cat >"$config/kdeglobals" <<'COLOURS'
[Colors:Window]
BackgroundNormal=42,46,50
ForegroundNormal=252,252,252
[Colors:View]
BackgroundNormal=27,30,32
ForegroundNormal=252,252,252
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252
[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252
COLOURS
    theme_environment=(XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5)
    ;;
gnome-dark) theme_environment=(XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark) ;;
qt6ct-darker)
    cat >"$config/qt6ct/qt6ct.conf" <<'SETTINGS'
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
SETTINGS
    theme_environment=(QT_QPA_PLATFORMTHEME=qt6ct)
    ;;
Windows | Adwaita | Adwaita-Dark | Adwaita-HighContrast | Adwaita-HighContrastInverse)
    theme_environment=(QT_STYLE_OVERRIDE="$theme")
    ;;
*) fail "no theme $theme" ;;
esac

# Where the texts lie, window-relative: NAME:X,Y,W,H, inside each control's frame.
texts=()
for tap in 1 2; do
    x=$(((tap - 1) * 216))
    texts+=("caption$tap:$((x + 24)),40,40,15" "quantity$tap:$((x + 42)),63,42,13"
        "enable$tap:$((x + 35)),131,75,36" "reset$tap:$((x + 35)),179,75,36"
        "onoff$tap:$((x + 35)),243,75,28" "remaining$tap:$((x + 36)),287,80,17"
        "dio$tap:$((x + 25)),505,55,12" "solenoid$tap:$((x + 24)),524,105,24")
done
# Only tap 1's list and count hold text: "2 Litre" and the count as it falls, which is
# where the serving has got to when the picture is taken, so is only checked clear of
# its box's right edge.
texts+=("list1:42,91,38,15")
count="count1:35,306,80,15"
texts+=("caption3:456,48,40,15" "dio3:457,513,55,12" "solenoid3:456,532,105,24")
lamps=("lamp1:145,529,47,16" "lamp2:361,529,47,16" "lamp3:577,537,47,16")
arrows=("arrow1:82,91,13,15" "arrow2:298,91,13,15")

# Tap 1 with "2 Litre", on and pouring: picture $1.png; then poured out, its warning
# open: $1-warning.png, and the window behind it, $1-behind.png. Run in a subshell, with
# the theme's environment exported.
bar_has_grown() {
    [[ "$(pixel "${glass_top1[@]}")" == 128,128,128 ]]
}

start_pouring_and_shoot() {
    start_panel
    click_on combo1
    key Down Down # "2 Litre"
    click_on enable1
    click_on onoff1
    wait_until bar_has_grown || fail "tap 1 is not pouring under $1"
    window_shot "$pictures/$1.png"
}

# Only the pouring window is compared with the default: its serving ends there.
shoot_reference() {
    start_pouring_and_shoot reference
    close_panel_and_wait
    wait_for_panel_exit
}

pour_and_shoot() {
    start_pouring_and_shoot "$1"
    local warning
    warning=$(wait_for_warnings 1) || fail "no warning opened under $1"
    sleep 0.3 # its first paint
    import -window "$warning" "$pictures/$1-warning.png"
    window_shot "$pictures/$1-behind.png"
    local x y w h
    read -r x y w h < <(geometry_of "$warning")
    echo "$((x - PANEL_X)) $((y - PANEL_Y)) $w $h" >"$pictures/$1-warning-place"
    close_panel_and_wait
    wait_for_panel_exit
}

export XDG_CONFIG_HOME=$config
if [[ -n "$reference_dir" ]]; then
    (shoot_reference)
    # Renamed into place within the folder, so that a theme's run beside this one (a soak
    # on other cores) reads either the old picture or the new, never half of one.
    mkdir -p "$reference_dir"
    cp "$pictures/reference.png" "$reference_dir/reference.png.$$"
    mv "$reference_dir/reference.png.$$" "$reference_dir/reference.png"
    echo "the default picture is kept in $reference_dir"
    exit 0
fi
if [[ -n "${THEME_REFERENCE:-}" ]]; then
    [[ "$THEME_REFERENCE/reference.png" -nt "$PANEL_EXECUTABLE" ]] ||
        fail "no picture by default in $THEME_REFERENCE newer than $PANEL_EXECUTABLE" \
            "(test_theme.sh --reference $THEME_REFERENCE takes it)"
    cp "$THEME_REFERENCE/reference.png" "$pictures/reference.png"
else
    (shoot_reference)
fi
(
    for setting in "${theme_environment[@]}"; do export "${setting?}"; done
    pour_and_shoot "$theme"
)
[[ -z "${SCREENSHOT:-}" ]] || cat "$pictures/$theme.png" >"$SCREENSHOT"

# The right half of the warning's text, above its button row (its icon, of the desktop's
# size, lies to the left), and its OK button at
# the right of that row.
size=$(identify -format '%w %h' "$pictures/$theme-warning.png")
w=${size% *} h=${size#* }
warning_texts=("message:$((w / 2)),0,$((w - w / 2)),$((h - 44))" "ok:$((w - 88)),$((h - 36)),74,24")

problems=()
check_contrast() { # PICTURE LEAST REGION...
    local picture=$1 least=$2 name ground text ratio
    shift 2
    while read -r name ground text ratio; do
        echo "$theme: $name, $text on $ground: $ratio"
        awk -v r="$ratio" -v l="$least" 'BEGIN { exit !(r >= l) }' ||
            problems+=("$name reads at $ratio, $text on $ground")
    done < <("$read_picture" contrast "$picture" "$@")
}
check_whole() { # REFERENCE PICTURE REGION...
    local verdict
    while read -r verdict; do
        [[ "$verdict" == *" same" ]] || problems+=("$verdict")
    done < <("$read_picture" compare "$@")
}
check_contrast "$pictures/$theme.png" 4.5 "${texts[@]}" "${lamps[@]}" "$count"
check_contrast "$pictures/$theme.png" 3 "${arrows[@]}"
check_contrast "$pictures/$theme-warning.png" 4.5 "${warning_texts[@]}"
# Behind an open warning, which lies over tap 1, the window is inactive, and what the
# warning leaves in view still reads.
read -r wx wy ww wh <"$pictures/$theme-warning-place"
behind=()
for text in "${texts[@]}" "${lamps[@]}"; do
    IFS=, read -r x y w h <<<"${text#*:}"
    ((x + w <= wx || wx + ww <= x || y + h <= wy || wy + wh <= y)) && behind+=("behind-$text")
done
((${#behind[@]} >= 10)) || problems+=("the warning hides all but ${#behind[@]} texts")
check_contrast "$pictures/$theme-behind.png" 4.5 "${behind[@]}"
check_whole "$pictures/reference.png" "$pictures/$theme.png" "${texts[@]}" "${lamps[@]}" \
    "${arrows[@]}"
# The warning's text is in the desktop's own font, which may be wider than the default:
# it has only to be whole, clear of the warning's right edge, where a cut would show.
check_inside() {
    local verdict
    while read -r verdict; do
        [[ "$verdict" == *" same" ]] || problems+=("$verdict")
    done < <("$read_picture" inside "$@")
}
check_inside "$pictures/$theme-warning.png" "${warning_texts[0]}"
check_inside "$pictures/$theme.png" "$count"

# The colours that mean something keep them: tap 1's lamp ON on green, the others OFF on
# red; tap 1's glass pouring, a gray bar grown from the top, tap 2's full of yellow.
for tap in 1 2 3; do
    i=$(((tap - 1) * 2))
    expected=$([[ $tap == 1 ]] && echo 0,255,0 || echo 255,0,0)
    got=$(image_pixels "$pictures/$theme.png" "${indicators[i]}" "${indicators[i + 1]}" 1 1)
    [[ "$got" == "$expected" ]] || problems+=("tap $tap's lamp is $got, not $expected")
done
got=$(image_pixels "$pictures/$theme.png" "${glass_top1[@]}" 1 1)
[[ "$got" == 128,128,128 ]] || problems+=("tap 1's bar is $got, not gray")
got=$(image_pixels "$pictures/$theme.png" "${glass2[0]}" 300 1 1)
[[ "$got" == 255,255,0 ]] || problems+=("tap 2's drink is $got, not yellow")

((${#problems[@]} == 0)) || fail "under $theme: $(printf '\n  %s' "${problems[@]}")"
echo "every text reads and is whole under $theme"
