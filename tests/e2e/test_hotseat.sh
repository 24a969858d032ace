#!/bin/bash
# Two humans play a whole game on a 4x4 board with the mouse: cards are
# selected and played from the hand, board cards placed on empty squares,
# dialogs (wild element, season) accepted with Enter. At the end the game
# asks "do you want to play again?"; the "no" button ends the run.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 4" "num_players = 2" "hand_size = 3" \
    "player1_name = Alf" "player1_ai = 0" "player2_name = Bea" "player2_ai = 0"
start_x
start_game
accept_setup

# Screen layout at 640x480 with 40x40 pictures: cell pitch 46, board from
# (20, 20), hand rows at y = 296 (Alf) and 342 (Bea), cards from x = 90.
PITCH=46
ROW_TOP=(0 296 342)
EMPTY="64 64 64"

# Clicks at (x, y) and waits for the move to show in the log; a dialog that
# opened (wild element, season) is accepted with Enter.
play_click() {
    local n
    n=$(log_count)
    click "$1" "$2"
    xdotool mousemove 620 470
    for _ in $(seq 6); do
        [ "$(log_count)" -gt "$n" ] && return 0
        sleep 0.1
    done
    press Return
    for _ in $(seq 20); do
        [ "$(log_count)" -gt "$n" ] && return 0
        sleep 0.1
    done
    return 1
}

actions=0
placements=0
end=$((SECONDS + 90))
while ! grep -Eq '^(.* wins!|tied game\.)$' "$OUT"; do
    [ $SECONDS -lt $end ] || fail "the game did not end in time"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the board was full"
    cp=$(current_player)
    row=${ROW_TOP[$cp]}
    # The fill colour of the three hand cards and the sixteen squares, at a
    # corner pixel that nothing else covers.
    points=()
    for s in 0 1 2; do points+=($((90 + s * PITCH + 45)) $((row + 45))); done
    for j in 0 1 2 3; do
        for i in 0 1 2 3; do points+=($((20 + i * PITCH + 45)) $((20 + j * PITCH + 45))); done
    done
    sleep 0.05
    shoot "${points[@]}"

    # An action card in the hand is played by clicking it.
    action_slot=-1
    for s in 0 1 2; do
        if is_action_colour "${PIXELS[$s]}"; then
            action_slot=$s
            break
        fi
    done
    if [ $action_slot -ge 0 ]; then
        play_click $((90 + action_slot * PITCH + 20)) $((row + 20)) ||
            fail "clicking the action card in slot $action_slot of player $cp did nothing"
        grep '^> ' "$OUT" | tail -n1 | grep -Eq ' plays a | changes the season | forfits ' ||
            fail "an action card click gave an unexpected log line"
        actions=$((actions + 1))
        continue
    fi

    # Otherwise the selected card is a board card (the first card at the
    # start of a turn, or the fresh card dealt for an action card played):
    # place it on the first empty square.
    target=-1
    for k in $(seq 0 15); do
        if [ "${PIXELS[$((3 + k))]}" = "$EMPTY" ]; then
            target=$k
            break
        fi
    done
    if [ $target -lt 0 ]; then  # full: the result line is due
        sleep 0.2
        continue
    fi
    i=$((target % 4)) j=$((target / 4))
    play_click $((20 + i * PITCH + 23)) $((20 + j * PITCH + 23)) ||
        fail "placing a card of player $cp on the empty square [$i,$j] did nothing"
    grep '^> ' "$OUT" | tail -n1 | grep -q " at \[$i,$j\]\.$" ||
        fail "the placement was logged at another square than [$i,$j]"
    placements=$((placements + 1))
done
echo "game over after $placements placements and $actions action cards"

# The result is in the status line and the play-again box is up.
sleep 0.3
yesno_box_up || fail "no yes/no box after the game"
click 362 267   # "no"
end_with_bye "the game did not end after answering no"
grep -q '^> Alf places a ' "$OUT" || fail "Alf never placed a card"
grep -q '^> Bea places a ' "$OUT" || fail "Bea never placed a card"
echo "PASS"
