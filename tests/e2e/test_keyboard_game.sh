#!/bin/bash
# Two humans play a whole game on a 4x4 board from the keyboard alone (no
# mouse event at all): a number key chooses a hand card, the arrows take
# the cursor to a square, Enter places the card or plays an action card,
# and the questions (the cross card's options, a season, a wild card's
# element) are answered with the arrows and Enter, on to the results panel
# and the play-again question. The same moves are then made with the mouse
# in a game dealt from the same seed: both logs must be the same.
source "$(dirname "$0")/lib.sh"

export VORNA_SEED=${VORNA_SEED:-2}
HAND=4
CROSS="104 17 219"
SEASON="190 211 158"
WILD="237 30 202"

setup_hotseat() {
    setup_game "board_size = 4" "num_players = 2" "hand_size = $HAND" \
        "player1_name = Alf" "player1_ai = 0" "player2_name = Bea" "player2_ai = 0"
}

# The fill colours of player $1's hand and of the sixteen squares, into
# PIXELS (hand first), read at the middle of each cell's lower rim, which
# neither the cursor's corners nor the marks cover.
shoot_cells() {
    local row=${ROW_TOP[$1]} points=() s i j
    for s in $(seq 0 $((HAND - 1))); do points+=($((90 + s * PITCH + 23)) $((row + 45))); done
    for j in 0 1 2 3; do
        for i in 0 1 2 3; do points+=($((20 + i * PITCH + 23)) $((20 + j * PITCH + 45))); done
    done
    shoot "${points[@]}"
}

game_over() {
    grep -Eq '^(.* wins!|tied game\.)$' "$OUT"
}

# A question's dialog, waited for (its body or its list in the middle of
# the screen), then answered with keys.
answer() {
    for _ in $(seq 50); do
        shoot 320 240
        case "${PIXELS[0]}" in "104 17 219" | "190 211 158") break ;; esac
        sleep 0.1
    done
    sleep 0.2
    xdotool key --delay 80 "$@"
}

# --- 1. The whole game from the keyboard. Each move is written to MOVES
# for the mouse's game.
MOVES=()
WILDS=0
cx=0 cy=0   # the cursor's square on the board
setup_hotseat
start_x
start_game
accept_setup
sleep 0.5
end=$((SECONDS + 240))
while ! game_over; do
    [ $SECONDS -lt $end ] || fail "the game did not end in time"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the board was full"
    sleep 0.2
    cp=$(current_player)
    shoot_cells "$cp"
    n=$(log_count)
    slot=-1
    for s in $(seq 0 $((HAND - 1))); do
        is_action_colour "${PIXELS[$s]}" && { slot=$s; break; }
    done
    if [ $slot -ge 0 ]; then
        # An action card: its number, then Enter plays it.
        card=${PIXELS[$slot]}
        xdotool key --delay 80 $((slot + 1)) Return
        case "$card" in
            "$CROSS") answer Return ;;          # " $0. nothing"
            "$SEASON") answer Down Return ;;    # Spring
        esac
        log_grows 50 "$n" || fail "the action card in slot $slot ($card) was not played"
        MOVES+=("act $slot ${card// /,}")
        continue
    fi
    target=-1
    for k in $(seq 0 15); do
        [ "${PIXELS[$((HAND + k))]}" = "$EMPTY" ] && { target=$k; break; }
    done
    [ $target -ge 0 ] || { sleep 0.3; continue; }   # full: the result is due
    i=$((target % 4)) j=$((target / 4))
    # The hand holds board cards only: a wild card if there is one, else
    # the first.
    slot=0
    for s in $(seq 0 $((HAND - 1))); do
        [ "${PIXELS[$s]}" = "$WILD" ] && { slot=$s; break; }
    done
    card=${PIXELS[$slot]}
    # Its number chooses it and takes the cursor to the board, to the
    # square where it was last; the arrows take it on to the target.
    keys=($((slot + 1)))
    for _ in $(seq 1 $((i - cx))); do keys+=(Right); done
    for _ in $(seq 1 $((cx - i))); do keys+=(Left); done
    for _ in $(seq 1 $((j - cy))); do keys+=(Down); done
    for _ in $(seq 1 $((cy - j))); do keys+=(Up); done
    keys+=(Return)
    cx=$i cy=$j
    xdotool key --delay 60 "${keys[@]}"
    if [ "$card" = "$WILD" ]; then
        answer Down Down Return       # the wild card becomes rock
        WILDS=$((WILDS + 1))
    fi
    log_grows 50 "$n" || fail "the card was not placed on [$i,$j] by keys"
    grep '^> ' "$OUT" | tail -n1 | grep -q " at \[$i,$j\]\.$" ||
        fail "the keys placed the card elsewhere than [$i,$j]: $(grep '^> ' "$OUT" | tail -n1)"
    MOVES+=("place $slot $i $j ${card// /,}")
done
echo "keyboard game: ${#MOVES[@]} moves, $WILDS wild cards"
grep -Eq '^> .* (plays a |changes the season|from the cross)' "$OUT" ||
    fail "no action card was played by keys"
[ $WILDS -ge 1 ] || fail "no wild card came up in the seeded game"
grep -q 'places a wild (rock)' "$OUT" || fail "the wild card's element was not taken from the keys"

# The results panel, closed with a key; the play-again question answered
# with the arrows and Enter: Right lights "no", Enter takes it.
close_results 2
box_comes 30 || fail "no play-again question after the results"
xdotool key --delay 200 Right Return
end_with_bye "the keyboard game did not end after answering no"
grep '^> ' "$OUT" > "$WORK/keys.log"

# --- 2. The same moves with the mouse.
setup_hotseat
start_game
accept_setup
sleep 0.5
for m in "${MOVES[@]}"; do
    read -r what a b c d <<< "$m"   # act SLOT COLOUR, or place SLOT X Y COLOUR
    cp=$(current_player)
    row=${ROW_TOP[$cp]}
    n=$(log_count)
    if [ "$what" = act ]; then
        click $((90 + a * PITCH + 20)) $((row + 20))
        [ "$b" != "${CROSS// /,}" ] || answer Return
        [ "$b" != "${SEASON// /,}" ] || answer Down Return
    else
        click $((90 + a * PITCH + 20)) $((row + 20))
        click $((20 + b * PITCH + 23)) $((20 + c * PITCH + 23))
        [ "$d" != "${WILD// /,}" ] || answer Down Down Return
    fi
    xdotool mousemove 620 470
    log_grows 50 "$n" || fail "the mouse's move '$m' did nothing"
done
for _ in $(seq 30); do game_over && break; sleep 0.1; done
game_over || fail "the mouse's game did not end with the same moves"
close_results 2
box_comes 30 || fail "no play-again question after the mouse's game"
click 362 267   # "no"
end_with_bye "the mouse's game did not end after answering no"
grep '^> ' "$OUT" > "$WORK/mouse.log"
diff "$WORK/keys.log" "$WORK/mouse.log" || fail "the keyboard's and the mouse's logs differ"
echo "PASS"
