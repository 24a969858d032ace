#!/bin/bash
# Holding Space makes the computer players move without their pause.
#
# Read from the game's log, each line stamped as it comes: the first move
# waits the pause, moves made while Space is held come without it, and the
# pause is back once Space is let go. A slow machine only lengthens the
# gaps between moves, so the checks that the pause is kept ask for at least
# most of it, and the check that Space hurries the players asks for two
# moves within a single pause (with the pause kept it takes two).
source "$(dirname "$0")/lib.sh"
export LC_ALL=C

PAUSE_MS=6000
setup_game "board_size = 5" "num_players = 2" "fast_spinner = 1" \
    "player1_name = Robo" "player1_ai = 1" "player2_name = Tron" "player2_ai = 1"
sed -i "s/^ai_wait_timing = .*/ai_wait_timing = $PAUSE_MS/" "$WORK/vorna.cfg"

# Every line of the game's output with the time it came, in seconds.
STAMPED="$WORK/stamped.txt"
: > "$STAMPED"
STAMP_PID=""
trap '[ -n "$STAMP_PID" ] && kill "$STAMP_PID" 2>/dev/null; cleanup' EXIT
stamp_output() {
    tail -n +1 -F "$OUT" 2>/dev/null > >(while IFS= read -r line; do
        printf '%s %s\n' "$EPOCHREALTIME" "$line"
    done >> "$STAMPED") &
    STAMP_PID=$!
}

# The times of the moves (log lines), one a line, in the order they came.
move_times() {
    awk '$2 == ">" {print $1}' "$STAMPED"
}
moves() {
    move_times | wc -l
}
# The time of move $1 (counted from 1).
move_time() {
    move_times | sed -n "${1}p"
}
# Waits up to $2 seconds for the log to hold $1 moves.
wait_moves() {
    local end=$((SECONDS + $2))
    while [ "$(moves)" -lt "$1" ]; do
        [ $SECONDS -lt $end ] || return 1
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        sleep 0.1
    done
}
# Milliseconds from time $1 to time $2.
ms_between() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%d\n", (b - a) * 1000 }'
}

start_x
start_game
stamp_output
accept_setup
xdotool mousemove 620 470

# The first move waits the pause after the game starts.
wait_moves 1 60 || fail "no computer player moved"
started=$(awk '$2 == "playgame" {print $1; exit}' "$STAMPED")
[ -n "$started" ] || fail "the start of the game is not in the output"
first=$(ms_between "$started" "$(move_time 1)")
[ "$first" -ge $((PAUSE_MS * 8 / 10)) ] ||
    fail "the first computer player did not wait its pause (it moved after $first ms)"

# Space held: the next three moves; the last two of them come within less
# than one pause.
held_from=$(moves)
xdotool keydown space
wait_moves $((held_from + 3)) 60 || { xdotool keyup space; fail "the game stopped moving while Space was held"; }
xdotool keyup space
hurried=$(ms_between "$(move_time $((held_from + 2)))" "$(move_time $((held_from + 3)))")
two=$(ms_between "$(move_time $((held_from + 1)))" "$(move_time $((held_from + 3)))")
[ "$two" -lt "$PAUSE_MS" ] ||
    fail "holding Space did not hurry the computer players (two moves took $two ms, the pause is $PAUSE_MS ms)"

# Let go: one of the first gaps between the moves that follow is the pause
# again (a move whose pause began while Space was held still comes at once).
n=$(moves)
back=""
for k in 0 1 2 3; do
    wait_moves $((n + k + 1)) 60 || fail "the game stopped moving after Space was let go"
    gap=$(ms_between "$(move_time $((n + k)))" "$(move_time $((n + k + 1)))")
    if [ "$gap" -ge $((PAUSE_MS * 8 / 10)) ]; then
        back=$gap
        break
    fi
done
[ -n "$back" ] || fail "the pause did not come back when Space was let go"

quit_computer_game "the game did not end after Escape and Y"
echo "PASS (first move after $first ms; Space held, two moves in $two ms, the last gap $hurried ms;" \
     "let go, a gap of $back ms)"
