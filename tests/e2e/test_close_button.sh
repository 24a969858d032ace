#!/bin/bash
# The window's close button (a WM_DELETE_WINDOW message, as a window manager
# sends it) brings the quit question. "no" goes back to the game, which then
# waits for a fresh click; a second close answered "yes" ends the run.
source "$(dirname "$0")/lib.sh"

cc -O -o "$WORK/wmclose" "$E2E_DIR/wmclose.c" -lX11 || fail "cannot build the wmclose helper"

setup_game "board_size = 4" "num_players = 2" "player1_ai = 0" "player2_ai = 0"
start_x
start_game
accept_setup
win=$(game_window)

# Fill colours of the 16 squares; the first empty one is where we point.
PITCH=46
find_empty() {
    local pts=() k
    for j in 0 1 2 3; do
        for i in 0 1 2 3; do pts+=($((20 + i * PITCH + 45)) $((20 + j * PITCH + 45))); done
    done
    xdotool mousemove 620 470
    sleep 0.1
    shoot "${pts[@]}"
    for k in $(seq 0 15); do
        [ "${PIXELS[$k]}" = "64 64 64" ] && { echo "$((20 + (k % 4) * PITCH + 23)) $((20 + (k / 4) * PITCH + 23))"; return 0; }
    done
    return 1
}

# Select a board card of the first player (an action card is played by
# clicking it, which deals a fresh card).
select_board_card 0.5
[ -n "$selected" ] || fail "no board card came into the first hand"
click $((90 + selected * PITCH + 20)) 316
lines_before=$(log_count)

sq=$(find_empty) || fail "no empty square on the new board"
set -- $sq
xdotool mousemove "$1" "$2"
sleep 0.2
"$WORK/wmclose" "$win" || fail "could not send the close message"
sleep 0.4
yesno_box_up || fail "the close button did not bring the quit question"
[ "$(log_count)" -eq "$lines_before" ] || fail "a move was made before any click"

# "no" by key, with the pointer resting on an empty square: the game must
# not take the old pointer position for a click.
xdotool mousemove "$1" "$2"
press n
sleep 1
yesno_box_up && fail "the quit question stayed after no"
[ "$(log_count)" -eq "$lines_before" ] || fail "the pointer position after the quit question was taken as a move"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after no"

# A fresh click plays.
click "$1" "$2"
# (A wild card asks for its element first: Enter takes the first.)
wait_for_line '^> Brannock places a ' 2 || press Return
wait_for_line '^> Brannock places a ' 5 || fail "a click after the quit question did not play"

"$WORK/wmclose" "$win" || fail "could not send the close message"
sleep 0.4
yesno_box_up || fail "the second close did not bring the quit question"
click 278 267   # "yes"
end_with_bye "the run did not end after yes"
grep -Eq '^(.* wins!|tied game\.)$' "$OUT" && fail "a quit game named a result"
echo "PASS"
