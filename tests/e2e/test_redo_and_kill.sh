#!/bin/bash
# Redo: Ctrl+Y (and Shift+U) make again what Ctrl+Z took back, until another
# move is made. Every complete turn is saved at once: a game killed at any
# moment (kill -9) goes on at its last complete turn at the next start. A
# save that cannot be written is said in a box at quit, which asks whether
# to quit anyway.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 4" "num_players = 2" "hand_size = 3" "seed = 21" \
    "player1_name = Alf" "player1_ai = 0" "player2_name = Robo" "player2_ai = 1"
start_x
start_game
accept_setup

snapshot() {
    xdotool mousemove 620 470
    sleep 0.6
    shoot_hand_and_board 1 3
    printf '%s\n' "${PIXELS[@]}" > "$WORK/$1.cells"
}
same_as() {
    cmp -s "$WORK/$1.cells" "$WORK/$2.cells" ||
        fail "$3: the cards differ ($(diff "$WORK/$1.cells" "$WORK/$2.cells" | head -4 | tr '\n' ' '))"
    echo "$3: same cards"
}
turns_saved() {
    grep -c '^turn ' "$WORK/vorna.sav" 2>/dev/null || echo 0
}

wait_for_line '^playgame$' 10
human_and_reply 0
snapshot moved
# The turns are saved as they are made, without quitting.
sleep 0.5
[ "$(turns_saved)" -ge 2 ] || fail "the turns were not saved as they were made ($(turns_saved) saved)"

xdotool key ctrl+z
wait_for_line '^> undo: Alf takes back' 10 || fail "Ctrl+Z took nothing back"
snapshot undone
xdotool key ctrl+y
wait_for_line '^> redo: [0-9]+ moves? made again\.$' 10 || fail "Ctrl+Y made nothing again"
snapshot redone
same_as moved redone "after Ctrl+Z, Ctrl+Y"

press u
[ "$(grep -c '^> undo: ' "$OUT")" -eq 2 ] || fail "U took nothing back"
xdotool key shift+u
sleep 0.5
[ "$(grep -c '^> redo: ' "$OUT")" -eq 2 ] || fail "Shift+U made nothing again"
snapshot redone2
same_as moved redone2 "after U, Shift+U"

# After an undo, another move: there is nothing to make again.
xdotool key ctrl+z
sleep 0.5
human_and_reply 2
xdotool key ctrl+y
sleep 0.6
[ "$(grep -c '^> redo: ' "$OUT")" -eq 2 ] || fail "a redo after another move"

# Killed at random moments: the next start resumes at the last complete
# turn the save holds, and that is the turn the game had reached (or the
# one before, when the kill came while the turn was being written).
for round in 1 2 3; do
    human_and_reply $((round % 3))
    sleep "0.$((RANDOM % 9))"
    made=$(grep -Ec '^> .* (places|plays) ' "$OUT")
    undone=$(grep -c '^> undo: ' "$OUT")
    kill -9 "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
    [ -f "$WORK/vorna.sav" ] || fail "round $round: no save after a kill"
    saved=$(turns_saved)
    echo "round $round: $made moves logged ($undone undos), $saved turns saved"
    [ "$saved" -ge 1 ] || fail "round $round: nothing saved"
    mv "$OUT" "$WORK/run_$round.txt"
    start_game
    for _ in $(seq 80); do
        yesno_box_up && break
        kill -0 "$GAME_PID" 2>/dev/null || fail "round $round: the game ended at the start"
        press Return
        sleep 0.2
    done
    yesno_box_up || fail "round $round: no resume question"
    press y
    wait_for_line "^vorna.sav: resumed at move $saved\.\$" 10 ||
        fail "round $round: not resumed at move $saved ($(grep resumed "$OUT"))"
    wait_for_line '^playgame$' 10 || fail "round $round: the resumed game did not start"
    wait_human_turn || fail "round $round: not the human's turn after resuming"
done

# A save that cannot be written: a folder put in its place while the game
# runs (one found at start is set aside). The quit question is answered
# yes; a box says why and asks; Play on goes on playing.
kill -9 "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
GAME_PID=""
rm -f "$WORK/vorna.sav"
mv "$OUT" "$WORK/run_last.txt"
start_game
for _ in $(seq 80); do
    grep -q '^playgame$' "$OUT" && break
    press Return   # the intro, the set-up
    sleep 0.3
done
wait_for_line '^playgame$' 10 || fail "no game started"
wait_human_turn || fail "not the human's turn"
sleep 0.5
rm -f "$WORK/vorna.sav"
mkdir -p "$WORK/vorna.sav/inside"
human_and_reply 0
press Escape
sleep 0.3
press y
wait_for_line '^vorna.sav: the game could not be saved: ' 10 || fail "the failed save was not said"
sleep 0.8
import -window root "$WORK/box.png" 2>/dev/null
cp "$WORK/box.png" /tmp/vorna_e2e_save_failed_box.png 2>/dev/null
kill -0 "$GAME_PID" 2>/dev/null || fail "the game quit though its save failed"
press Escape   # Play on
sleep 0.8
kill -0 "$GAME_PID" 2>/dev/null || fail "Play on ended the game"
human_and_reply 1
press Escape
sleep 0.3
press y
wait_for_line '^vorna.sav: the game could not be saved: ' 10
sleep 0.8
xdotool key ctrl+q   # Quit anyway
end_with_bye "Quit anyway did not end the game"
echo "PASS"
