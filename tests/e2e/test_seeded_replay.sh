#!/bin/bash
# A game of computer seats started from `seed` in vorna.cfg is the game
# vorna-arena plays headless from the same seed: the same log, line for line.
source "$(dirname "$0")/lib.sh"

SEED=${REPLAY_SEED:-5}
setup_game "board_size = 6" "num_players = 2" "hand_size = 3" "fast_spinner = 1" \
    "ai_wait_timing = 0" "seed = $SEED" \
    "player1_name = Holes" "player1_ai = 3" "player2_name = Mega-X" "player2_ai = 4"
start_x
start_game
accept_setup
xdotool mousemove 620 470

wait_for_line '^(.* wins!|tied game\.)$' 180 || fail "the seeded computer game did not end"
grep -q "^seed $SEED\$" "$OUT" || fail "the game did not say it was dealt from seed $SEED"
close_results 2
press n
end_with_bye "the game did not end after answering N"

sed -n 's/^> //p' "$OUT" > "$WORK/game.log"
"$VORNA_GAME_DIR/vorna-arena" --players Holes,Mega-X --board 6 --hand 3 --replay "$SEED" |
    grep -v '^seed ' > "$WORK/arena.log"
[ -s "$WORK/arena.log" ] || fail "vorna-arena printed no log"
diff "$WORK/arena.log" "$WORK/game.log" > "$WORK/diff.txt" ||
    fail "the game and vorna-arena differ from seed $SEED: $(head -5 "$WORK/diff.txt")"
echo "PASS ($(wc -l < "$WORK/game.log") log lines the same)"
