#!/bin/bash
# What a new player sees besides the game itself: the marks after a
# placement (changed squares blinking, the last move outlined), the help
# screen on F1 and the results panel at
# the end of the game.
source "$(dirname "$0")/lib.sh"

start_hotseat_game

# --- F1: the help screen, over the whole window; a key turns its page, and
# after the second goes back to the game.
press F1
sleep 0.5
shoot 5 5 636 240 8 44
[ "${PIXELS[0]}" = "163 35 255" ] && [ "${PIXELS[1]}" = "24 16 48" ] ||
    fail "F1 did not show the help screen (${PIXELS[*]})"
[ "${PIXELS[2]}" = "24 16 48" ] && fail "the help screen shows no cards"
import -window root "$WORK/help.png"
cp "$WORK/help.png" /tmp/vorna_help_screen.png 2>/dev/null
sleep 0.5
shoot 5 5
[ "${PIXELS[0]}" = "163 35 255" ] || fail "the help screen went by itself"
n=$(log_count)
press x   # the second page
sleep 0.4
shoot 5 5
[ "${PIXELS[0]}" = "163 35 255" ] || fail "a key did not turn to the help's second page"
press x
sleep 0.4
shoot 5 5 636 240
[ "${PIXELS[0]}" = "0 0 0" ] || fail "a key did not close the help screen (${PIXELS[*]})"
[ "${PIXELS[1]}" = "24 16 48" ] && fail "the help screen left traces"
[ "$(log_count)" -eq "$n" ] || fail "the help screen made a move"

# --- Pointing at a hand card for a moment shows its name and points.
tooltip_shows || fail "no tooltip over the hand card (${PIXELS[*]})"
tooltip_goes || fail "the tooltip stayed after the pointer left"

# --- A placement is followed by the marks. They blink for a moment, so
# the column's squares are watched through the whole placement rather than
# shot now and then; up to three placements are tried.
WATCH=${VORNA_PIXEL_WATCH:-${VORNA_BUILD_DIR:?}/pixel_watch}
seen_yellow=0
for col in 1 2 3; do
    # The frame two pixels inside each cell of the column: yellow while it
    # blinks, white after.
    pts=()
    for j in 0 1 2 3; do pts+=($((20 + col * PITCH + 1)) $((20 + j * PITCH + 20)) $((20 + col * PITCH + 2)) $((20 + j * PITCH + 20))); done
    rm -f "$WORK/watch_stop"
    "$WATCH" E5FF21 "$WORK/watch_stop" "${pts[@]}" > "$WORK/watch.txt" &
    watch_pid=$!
    place_card "$(current_player)" "$col"
    sleep 2.5   # the marks last 1.6 s from the placement
    touch "$WORK/watch_stop"
    wait "$watch_pid" || fail "the screen could not be watched"
    mapfile -t SEEN < "$WORK/watch.txt"
    line=$(grep '^> .* places a ' "$OUT" | tail -n1)
    i=$(echo "$line" | sed -E 's/.* at \[([0-9]+),([0-9]+)\]\.$/\1/')
    j=$(echo "$line" | sed -E 's/.* at \[([0-9]+),([0-9]+)\]\.$/\2/')
    [ "$i" = "$col" ] || fail "the card went to column $i, not $col"
    cx=$((20 + i * PITCH)) cy=$((20 + j * PITCH))
    [ "${SEEN[$((2 * j))]}" = 1 ] && [ "${SEEN[$((2 * j + 1))]}" = 1 ] && { seen_yellow=1; break; }
done
[ $seen_yellow -eq 1 ] || fail "the placed square was not marked (${SEEN[*]})"
shoot $((cx + 1)) $((cy + 20)) $((cx + 20)) $((cy + 1))
[ "${PIXELS[0]}" = "255 255 255" ] && [ "${PIXELS[1]}" = "255 255 255" ] ||
    fail "the last move's square is not outlined after the marks (${PIXELS[*]})"

# --- The results panel at the end.
play_hotseat_to_end 3
for _ in $(seq 50); do results_up 2 && break; sleep 0.1; done
results_up 2 || fail "no results panel at the end of the game"
import -window root "$WORK/results.png"
cp "$WORK/results.png" /tmp/vorna_results_panel.png 2>/dev/null
sleep 0.5
results_up 2 || fail "the results panel went by itself"
yesno_box_up && fail "the play-again question came with the panel"
press Return
sleep 0.4
results_up 2 && fail "a key did not close the results panel"
yesno_box_up || fail "no play-again question after the results panel"
click 362 267   # "no"
end_with_bye "the game did not end after answering no"
echo "PASS"
