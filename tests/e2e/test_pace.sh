#!/bin/bash
# Holding Space makes the computer players move without their pause.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 5" "num_players = 2" "fast_spinner = 1" \
    "player1_name = Robo" "player1_ai = 1" "player2_name = Tron" "player2_ai = 1"
# The helper writes a short pause; these computer players take their time.
sed -i "s/^ai_wait_timing = .*/ai_wait_timing = 4000/" "$WORK/vorna.cfg"
start_x
start_game
accept_setup
xdotool mousemove 620 470
sleep 3
slow=$(log_count)
[ "$slow" -le 1 ] || fail "the computer players did not wait their pause ($slow moves in 3 s)"

xdotool keydown space
sleep 2
xdotool keyup space
fast=$(( $(log_count) - slow ))
[ "$fast" -ge 3 ] || fail "holding Space did not hurry the computer players ($fast moves in 2 s)"
# Let go, the pause is back.
sleep 0.5
n=$(log_count)
sleep 2.5
[ $(( $(log_count) - n )) -le 1 ] || fail "the pause did not come back when Space was let go"
quit_computer_game "the game did not end after Escape and Y"
echo "PASS ($fast moves in 2 s with Space held)"
