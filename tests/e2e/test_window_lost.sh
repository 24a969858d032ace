#!/bin/bash
# The window taken away by the system (the X client killed, as a window
# manager's "kill" does): the game ends with a line on the console, not a
# crash, and the next start resumes the game at its last complete turn.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 4" "num_players = 2" "hand_size = 3" "seed = 21" \
    "player1_name = Alf" "player1_ai = 0" "player2_name = Robo" "player2_ai = 1"
start_x
start_game
accept_setup
wait_for_line '^playgame$' 10 || fail "no game"
place_card 1 0
wait_for_line '^> Robo places ' 15 || fail "the computer player did not reply"
sleep 0.5
saved=$(grep -c '^turn ' "$WORK/vorna.sav" 2>/dev/null)
[ "${saved:-0}" -ge 2 ] || fail "the turns were not saved"

xdotool windowkill "$(game_window)"
wait_exit 10 || fail "the game did not end when its window was killed"
echo "exit code $GAME_RC"
[ "$GAME_RC" -lt 128 ] || fail "the game died of a signal ($GAME_RC)"
grep -q "^The game's window is gone (.*)\. The game goes on from its last complete turn at the next start\.$" "$OUT" ||
    fail "no console line about the window"

mv "$OUT" "$WORK/first.txt"
start_game
for _ in $(seq 80); do
    yesno_box_up && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at the start"
    press Return
    sleep 0.2
done
press y
wait_for_line "^vorna.sav: resumed at move $saved\.\$" 10 || fail "not resumed at move $saved"
wait_for_line '^playgame$' 10 || fail "the resumed game did not start"
sleep 0.5

# The window destroyed under the game: the same.
xdotool windowclose "$(game_window)"
wait_exit 10 || fail "the game did not end when its window was destroyed"
echo "exit code $GAME_RC"
[ "$GAME_RC" -lt 128 ] || fail "the game died of a signal ($GAME_RC)"
grep -q "^The game's window is gone (.*)\. The game goes on" "$OUT" || fail "no console line about the window"
grep "window is gone" "$OUT"
echo "PASS"
