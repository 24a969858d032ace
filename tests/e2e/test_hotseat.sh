#!/bin/bash
# Two humans play a whole game on a 4x4 board with the mouse: cards are
# selected and played from the hand, board cards placed on empty squares,
# dialogs (wild element, season, the cross card's options) accepted with
# Enter. At the end the results panel shows until a key, then the game asks
# "do you want to play again?"; the "no" button ends the run.
source "$(dirname "$0")/lib.sh"

start_hotseat_game

play_hotseat_to_end 3
echo "game over after $PLACEMENTS placements and $ACTIONS action cards"

# The result is in the status line; the results panel, then the play-again
# box.
close_results 2
yesno_box_up || fail "no yes/no box after the game"
click 362 267   # "no"
end_with_bye "the game did not end after answering no"
grep -q '^> Alf places a ' "$OUT" || fail "Alf never placed a card"
grep -q '^> Bea places a ' "$OUT" || fail "Bea never placed a card"
echo "PASS"
