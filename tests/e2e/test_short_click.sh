#!/bin/bash
# A click whose press and release both fall between two frames still counts:
# the machine is kept busy, and the game is even held still while the
# click happens, so its next frame comes long after the release. The card
# goes onto the square that was clicked. A short tap of F12 saves a
# screenshot the same way.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 4" "num_players = 2" "player1_ai = 0" "player2_ai = 0" \
    "scr_shot_dir = ./"
start_x
start_game
accept_setup

hogs=()
for _ in 1 2 3; do
    (while :; do :; done) &
    hogs+=($!)
done
stop_hogs() { for h in "${hogs[@]}"; do kill "$h" 2>/dev/null; done; }
trap 'stop_hogs; cleanup' EXIT

# A board card in the first hand (action cards are played out of the way).
select_board_card 0.8
[ -n "$selected" ] || fail "no board card came into the first hand"
click $((90 + selected * PITCH + 20)) 316
sleep 0.3

pts=()
for j in 0 1 2 3; do for i in 0 1 2 3; do pts+=($((20 + i * 46 + 45)) $((20 + j * 46 + 45))); done; done
shoot "${pts[@]}"
target=-1
for k in $(seq 0 15); do [ "${PIXELS[$k]}" = "$EMPTY" ] && { target=$k; break; }; done
[ $target -ge 0 ] || fail "no empty square"
i=$((target % 4)) j=$((target / 4))

n=$(log_count)
xdotool mousemove $((20 + i * 46 + 23)) $((20 + j * 46 + 23))
sleep 0.2
kill -STOP "$GAME_PID"
xdotool mousedown 1 mouseup 1
sleep 0.3
kill -CONT "$GAME_PID"
log_grows 30 "$n" || fail "the short click was lost"
grep '^> ' "$OUT" | tail -n1 | grep -q " at \[$i,$j\]\.$" || fail "the card went elsewhere than [$i,$j]"

# F12 tapped while the game is held still.
xdotool mousemove 620 470
kill -STOP "$GAME_PID"
xdotool keydown F12 keyup F12
sleep 0.3
kill -CONT "$GAME_PID"
for _ in $(seq 30); do [ -f "$WORK/vorna001.bmp" ] && break; sleep 0.1; done
[ -f "$WORK/vorna001.bmp" ] || fail "the short F12 tap took no screenshot"
stop_hogs

quit_by_keys "the game did not end after Escape and Y"
echo "PASS"
