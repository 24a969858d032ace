#!/bin/bash
# Two "Stoopid" seats play a 4x4 game to its end by themselves; nobody
# touches the mouse. The play-again question is answered with the N key.
# Then a 9x9 board from vorna.cfg, larger than the set-up list offers, is
# kept through the Game Setup dialog and played to its end.
source "$(dirname "$0")/lib.sh"

# Cross cards come up in these games: the wheel spins fast, but the gambles
# still take their few seconds each, hence the generous limits.
robots=("num_players = 2" "hand_size = 3" "fast_spinner = 1"
    "player1_name = Robo" "player1_ai = 1" "player2_name = Tron" "player2_ai = 1")
setup_game "board_size = 4" "${robots[@]}"
start_x
start_game
accept_setup
xdotool mousemove 620 470

wait_for_line '^(.* wins!|tied game\.)$' 180 || fail "the computer game did not end"
grep -q '^> Robo places a ' "$OUT" || fail "Robo never placed a card"
grep -q '^> Tron places a ' "$OUT" || fail "Tron never placed a card"
# Both seats were set up as computer players and written back so.
grep -q '^player1_ai = 1$' "$WORK/vorna.cfg" || fail "player1_ai not written back"
grep -q '^board_size = 4$' "$WORK/vorna.cfg" || fail "board_size not written back"

close_results 2
press n
end_with_bye "the game did not end after answering N"
small_lines=$(grep -c '^> ' "$OUT")

setup_game "board_size = 9" "${robots[@]}"
start_game
accept_setup
xdotool mousemove 620 470
wait_for_line '^(.* wins!|tied game\.)$' 300 || fail "the 9x9 computer game did not end"
grep -q '^board_size = 9$' "$WORK/vorna.cfg" || fail "the 9x9 board was not kept by Game Setup"
grep -Eq '^> .* at \[8,[0-9]\]\.$' "$OUT" || fail "no card went into the ninth column"
grep -Eq '^> .* at \[(9|[0-9],9)' "$OUT" && fail "a card went beyond the 9x9 board"
close_results 2
press n
wait_exit 15 || fail "the 9x9 game did not end after answering N"
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC after the 9x9 game"

# "Master" (style 5) against "Rookie" (style 6), kept through the player
# set-up dialogs, play a 4x4 game to its end.
setup_game "board_size = 4" "num_players = 2" "hand_size = 3" "fast_spinner = 1" \
    "player1_name = Magnus" "player1_ai = 5" "player2_name = Newbie" "player2_ai = 6"
start_game
accept_setup
xdotool mousemove 620 470
wait_for_line '^(.* wins!|tied game\.)$' 180 || fail "the Master and Rookie game did not end"
grep -q '^> Magnus places a ' "$OUT" || fail "Master never placed a card"
grep -q '^> Newbie places a ' "$OUT" || fail "Rookie never placed a card"
grep -q '^player1_ai = 5$' "$WORK/vorna.cfg" || fail "Master's style not written back"
grep -q '^player2_ai = 6$' "$WORK/vorna.cfg" || fail "Rookie's style not written back"
close_results 2
press n
wait_exit 15 || fail "the Master and Rookie game did not end after answering N"
echo "PASS ($small_lines and $(grep -c '^> ' "$OUT") log lines)"
