#!/bin/bash
# The players' colours as the screen shows them, six players at 640x480:
#  1. Each name and total on the hand rows reads on what it is written on
#     (contrast ratio at least 4.5 as WCAG counts it), the mover's on his
#     turn band in black; the six colours read off the screen stay apart
#     under simulated protanopia, deuteranopia and tritanopia.
#  2. Each row of the results panel reads the same way.
# Text colour: the commonest colour of the text's box that is not the
# background's.
source "$(dirname "$0")/lib.sh"
CHECK=${VORNA_COLOUR_CHECK:?VORNA_COLOUR_CHECK is not set}

names=()
for p in 1 2 3 4 5 6; do names+=("player${p}_name = P$p$p$p" "player${p}_ai = ${AI:-0}"); done

# The colours of the box (x, y, w, h) of the root window, commonest first,
# as "r g b" lines.
box_colours() {
    convert x:root -crop "${3}x${4}+${1}+${2}" +repage -depth 8 -format %c histogram:info:- |
        sort -rn | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+)(,[0-9]+)?\).*/\1 \2 \3/'
}

# The text colour in box (x, y, w, h) over background colour $5.
text_colour() {
    box_colours "$1" "$2" "$3" "$4" | grep -vx "$5" | head -n1
}

contrast_at_least() {   # what, text, background
    local r
    # shellcheck disable=SC2086
    r=$("$CHECK" contrast $2 $3)
    echo "$1: text $2 on $3: $r"
    awk -v r="$r" 'BEGIN { exit !(r >= 4.5) }' || fail "$1 reads at $r:1 only"
}

# --- 1. The hand rows.
setup_game "board_size = 4" "num_players = 6" "hand_size = 3" "${names[@]}"
start_x
start_game
accept_setup
xdotool mousemove 620 470
sleep 1
# The rows, found down the screen's left edge: the mover's band, then the
# dark plates of the five others.
PLATE="14 12 24"
mapfile -t column < <(convert x:root -crop 1x480+1+0 +repage -depth 8 txt:- |
    sed -nE 's/^0,([0-9]+):.*\(([0-9]+),([0-9]+),([0-9]+).*/\2 \3 \4/p')
second=-1
for y in "${!column[@]}"; do
    [ "${column[$y]}" = "$PLATE" ] && { second=$y; break; }
done
[ $second -gt 0 ] || fail "no name plates on the screen"
top=$((second - 1))
while [ $top -gt 0 ] && [ "${column[$((top - 1))]}" = "${column[$((second - 1))]}" ]; do
    top=$((top - 1))
done
pitch=$((second - top))
[ $pitch -ge 20 ] || fail "no turn band above the plates"
echo "hand rows from y=$top, $pitch apart"
seen=()
for p in 1 2 3 4 5 6; do
    y=$((top + (p - 1) * pitch))
    shoot 1 $((y + pitch - 3))
    plate=${PIXELS[0]}
    text=$(text_colour 17 "$y" 70 28 "$plate")
    [ -n "$text" ] || fail "no text on row $p"
    contrast_at_least "row $p" "$text" "$plate"
    # The player's colour: his text, or on his turn the band's.
    if [ "$p" = 1 ]; then
        [ "$text" = "0 0 0" ] || fail "the mover's name is not black on his band: $text"
        seen+=("$plate")
    else
        seen+=("$text")
    fi
done
echo "player colours on the screen: ${seen[*]}"
# shellcheck disable=SC2086
"$CHECK" apart ${seen[*]} | while read -r vision d; do
    echo "least difference, $vision: $d"
    awk -v d="$d" 'BEGIN { exit !(d >= 20) }' || fail "players' colours $d apart only for $vision"
done || exit 1
[ "$(printf '%s\n' "${seen[@]}" | sort -u | wc -l)" = 6 ] || fail "two players share a colour"
quit_by_keys "the game did not end after quitting"

# --- 2. The results panel at the end of a game of six computer players.
names=()
for p in 1 2 3 4 5 6; do names+=("player${p}_name = P$p$p$p" "player${p}_ai = 1"); done
setup_game "board_size = 4" "num_players = 6" "hand_size = 3" "${names[@]}"
start_game
accept_setup
for _ in $(seq 300); do results_up 6 && break; sleep 0.1; done
results_up 6 || fail "no results panel"
xdotool mousemove 620 470
sleep 0.3
import -window root "$WORK/results.png"
x0=$((320 - 170)) y0=$((240 - (78 + 18 * 6) / 2))
for i in 0 1 2 3 4 5; do
    y=$((y0 + 48 + 18 * i))
    shoot $((x0 + 340 - 8)) $((y + 8))
    plate=${PIXELS[0]}
    text=$(text_colour $((x0 + 20)) "$y" 300 15 "$plate")
    [ -n "$text" ] || fail "no text on results row $i"
    contrast_at_least "results row $i" "$text" "$plate"
done
press Return
box_comes 30 || fail "no play-again question"
press n
end_with_bye "the game did not end after the results"
echo "PASS"
