#!/bin/bash
# The way out is always open: Escape in a set-up dialog and during a game of
# computer players brings the quit question; "no" goes on where the game
# was, "yes" ends the run with "bye.".
source "$(dirname "$0")/lib.sh"

cc -O -o "$WORK/wmclose" "$E2E_DIR/wmclose.c" -lX11 || fail "cannot build the wmclose helper"

# Six computer seats with a long pause: left alone, a game of most of an hour.
setup_game "board_size = 8" "num_players = 6" \
    "player1_ai = 1" "player2_ai = 1" "player3_ai = 2" "player4_ai = 3" "player5_ai = 4" \
    "player6_ai = 1"
# The helper writes a short pause; these computer players take their time.
sed -i "s/^ai_wait_timing = .*/ai_wait_timing = 1500/" "$WORK/vorna.cfg"
start_x
start_game
wait_window || fail "no game window"
sleep 2
press Escape   # the intro is skipped
sleep 1

# Game Setup is up; Escape asks, "no" leaves the dialog as it was (but
# for the blinking text cursor and the pointer).
grep -q '^playgame$' "$OUT" && fail "the game began without the set-up"
xdotool mousemove 620 470
sleep 0.3
import -window root "$WORK/dialog_before.png"
press Escape
sleep 0.5
yesno_box_up || fail "Escape in Game Setup did not bring the quit question"
press n
sleep 0.5
yesno_box_up && fail "the quit question stayed after no"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after no"
import -window root "$WORK/dialog_after.png"
diff_px=$(compare -metric AE "$WORK/dialog_before.png" "$WORK/dialog_after.png" null: 2>&1 || true)
[ "${diff_px%% *}" -lt 500 ] 2>/dev/null || fail "the dialog was not put back after no ($diff_px pixels differ)"

# The close button in a player dialog asks too.
press Return   # Game Setup OK: Player 1 Setup comes up
sleep 0.5
"$WORK/wmclose" "$(game_window)" || fail "could not send the close message"
sleep 0.5
yesno_box_up || fail "the close button in a player dialog did not bring the quit question"
press n
sleep 0.5
accept_setup
xdotool mousemove 620 470

# The computer players move; Escape during their pause asks.
wait_for_line '^> ' 30 || fail "the computer players did not move"
press Escape
box_comes 150 || fail "Escape during the computer players' turns did not bring the quit question"
n=$(log_count)
sleep 4   # nobody moves while the question is up
[ "$(log_count)" -eq "$n" ] || fail "the computer players went on behind the quit question"
press n
log_grows 100 "$n" || fail "the game did not go on after no"

# The close button during their turns, "yes" by click: the run ends.
"$WORK/wmclose" "$(game_window)" || fail "could not send the close message"
box_comes 150 || fail "the close button during the computer players' turns did not ask"
click 278 267   # "yes"
end_with_bye "the run did not end after yes"
grep -Eq '^(.* wins!|tied game\.)$' "$OUT" && fail "a quit game named a result"
echo "PASS"
