#!/bin/bash
# Two "Stoopid" seats play a 4x4 game to its end by themselves; nobody
# touches the mouse. The play-again question is answered with the N key.
# Then a 9x9 board from vorna.cfg, larger than the set-up list offers, is
# kept through the Game Setup dialog and played to its end, and "Master"
# plays "Rookie".
source "$(dirname "$0")/lib.sh"

# Starts a game with the settings given (X must be up), accepts the set-up
# dialogs and waits up to $1 seconds for the end of the game; $2 names the
# game in messages.
computer_game() {
    local limit=$1 what=$2
    shift 2
    setup_game "$@"
    start_game
    accept_setup
    xdotool mousemove 620 470
    wait_for_line '^(.* wins!|tied game\.)$' "$limit" || fail "the $what did not end"
}

# The end of the game: the results panel closed, "no" to playing again.
answer_no() {
    close_results 2
    press n
    wait_exit 15 || fail "the $1 did not end after answering N"
    [ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC after the $1"
}

# Cross cards come up in these games: the wheel spins fast, but the gambles
# still take their few seconds each, hence the generous limits.
robots=("num_players = 2" "hand_size = 3" "fast_spinner = 1"
    "player1_name = Robo" "player1_ai = 1" "player2_name = Tron" "player2_ai = 1")
start_x
computer_game 180 "computer game" "board_size = 4" "${robots[@]}"
grep -q '^> Robo places a ' "$OUT" || fail "Robo never placed a card"
grep -q '^> Tron places a ' "$OUT" || fail "Tron never placed a card"
# Both seats were set up as computer players and written back so.
grep -q '^player1_ai = 1$' "$WORK/vorna.cfg" || fail "player1_ai not written back"
grep -q '^board_size = 4$' "$WORK/vorna.cfg" || fail "board_size not written back"
close_results 2
press n
end_with_bye "the game did not end after answering N"
small_lines=$(grep -c '^> ' "$OUT")

computer_game 300 "9x9 computer game" "board_size = 9" "${robots[@]}"
grep -q '^board_size = 9$' "$WORK/vorna.cfg" || fail "the 9x9 board was not kept by Game Setup"
grep -Eq '^> .* at \[8,[0-9]\]\.$' "$OUT" || fail "no card went into the ninth column"
grep -Eq '^> .* at \[(9|[0-9],9)' "$OUT" && fail "a card went beyond the 9x9 board"
answer_no "9x9 game"

# "Master" (style 5) against "Rookie" (style 6), kept through the player
# set-up dialogs.
computer_game 180 "Master and Rookie game" "board_size = 4" "num_players = 2" "hand_size = 3" \
    "fast_spinner = 1" "player1_name = Magnus" "player1_ai = 5" "player2_name = Newbie" "player2_ai = 6"
grep -q '^> Magnus places a ' "$OUT" || fail "Master never placed a card"
grep -q '^> Newbie places a ' "$OUT" || fail "Rookie never placed a card"
grep -q '^player1_ai = 5$' "$WORK/vorna.cfg" || fail "Master's style not written back"
grep -q '^player2_ai = 6$' "$WORK/vorna.cfg" || fail "Rookie's style not written back"
answer_no "Master and Rookie game"
echo "PASS ($small_lines and $(grep -c '^> ' "$OUT") log lines)"
