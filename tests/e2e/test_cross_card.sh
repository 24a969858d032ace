#!/bin/bash
# The cross card as players meet it. The deal comes from a fixed seed
# (VORNA_SEED): Alf's first hand holds a bonus and a cross card.
#  1. Alf plays the bonus (5 points), then the cross, and buys " $2. fill
#     enemy with xenon" from the list for Bea: Bea's hand turns to xenon.
#  2. The same, with fast_spinner set, buying " $1. random": the wheel turns
#     over the board (blue square, dark disc) and is gone afterwards; the
#     outcome's line is logged and the game is played on to its end.
#  3. Four computer seats of every kind play a game in which cross cards
#     come up, to its end.
source "$(dirname "$0")/lib.sh"

export VORNA_SEED=403
humans=("board_size = 4" "num_players = 2" "hand_size = 4"
    "player1_name = Alf" "player1_ai = 0" "player2_name = Bea" "player2_ai = 0")
CROSS="104 17 219"
BONUS="30 237 51"
XENON="41 30 237"
BLUE="22 58 175"
DISC="64 64 64"

# The slot of Alf's hand whose card has the fill colour $1, or -1.
alf_slot() {
    shoot_hand_and_board 1 4
    local s
    for s in 0 1 2 3; do
        [ "${PIXELS[$s]}" = "$1" ] && { echo $s; return; }
    done
    echo -1
}

# Alf plays the bonus card and clicks the cross card, whose list opens.
bonus_then_cross() {
    local b c
    b=$(alf_slot "$BONUS")
    c=$(alf_slot "$CROSS")
    [ "$b" -ge 0 ] && [ "$c" -ge 0 ] || fail "the seeded hand has no bonus and cross card"
    play_click $((90 + b * PITCH + 20)) $((296 + 20)) || fail "the bonus card did nothing"
    grep -q '^> Alf plays a bonus\.$' "$OUT" || fail "no bonus line"
    N_BEFORE=$(log_count)
    click $((90 + c * PITCH + 20)) $((296 + 20))
    xdotool mousemove 620 470
    sleep 1
}

# --- 1. An option bought from the list.
setup_game "${humans[@]}" "fast_spinner = 0"
start_x
start_game
accept_setup
sleep 0.3
bonus_then_cross
import -window root "$WORK/options.png"
press Down
press Down
press Return      # " $2. fill enemy with xenon"
sleep 0.5
# No "which player?": Bea is the only other one.
log_grows 50 "$N_BEFORE" || fail "buying an option logged nothing"
grep '^> ' "$OUT" | tail -n1 | grep -q '^> Alf fills Bea with xenon\.$' ||
    fail "the option bought gave: $(grep '^> ' "$OUT" | tail -n1)"
sleep 0.3
shoot_hand_and_board 2 4
for s in 0 1 2 3; do
    [ "${PIXELS[$s]}" = "$XENON" ] || fail "Bea's card $s is not xenon but ${PIXELS[$s]}"
done
quit_by_keys "the game did not end after quitting"

# --- 2. A spin of the wheel, then the game to its end.
setup_game "${humans[@]}" "fast_spinner = 1"
start_game
accept_setup
sleep 0.3
shoot 282 37 290 75 350 75 320 45 320 105
under=("${PIXELS[@]}")
bonus_then_cross
press Down
press Return      # " $1. random"
seen=0
for _ in $(seq 60); do
    shoot 282 37 290 75 350 75 320 45 320 105
    if [ "${PIXELS[0]}" = "$BLUE" ]; then
        seen=1
        import -window root "$WORK/wheel.png"
        break
    fi
    sleep 0.05
done
[ $seen = 1 ] || fail "the wheel was not seen"
disc=0
for k in 1 2 3 4; do [ "${PIXELS[$k]}" = "$DISC" ] && disc=$((disc + 1)); done
[ $disc -ge 3 ] || fail "the wheel's disc is not there: ${PIXELS[*]}"
wait_for_line '^spinner = ' 30 || fail "the spin gave no result"
n=$(sed -n 's/^spinner = //p' "$OUT" | tail -n1)
# The outcome may ask Alf something (an opponent, an element, a stake).
for _ in $(seq 20); do
    log_grows 10 "$N_BEFORE" && break
    press Return
done
line=$(grep '^> ' "$OUT" | tail -n1)
case $n in
    0) want='recieves nothing from the cross' ;;
    2) want='fills Bea with xenon' ;;
    3) want='recieves a x2 multiplier' ;;
    4) want='recieves a new hand' ;;
    5) want='forcefully swaps cards with Bea' ;;
    6) want='gambling' ;;
    7) want='recieves 3 wild cards' ;;
    8) want='fills all enemys with xenon' ;;
    9) want='cleared the board of all' ;;
    11) want='recieves two lightning cards' ;;
    12) want='recieves a x3 multiplier' ;;
    13) want='recieves a \+2 bonus' ;;
    14) want='recieves a \+5 bonus' ;;
    15) want='recieves a \+10 bonus' ;;
    16) want='(won \$[0-9]+!|lost \$[0-9]+\.|plays a cross\.)' ;;
    *) fail "the spin gave outcome $n" ;;
esac
echo "$line" | grep -Eq "^> Alf $want" || fail "outcome $n logged: $line"
sleep 0.3
shoot 282 37 290 75 350 75 320 45 320 105
[ "${PIXELS[*]}" = "${under[*]}" ] || fail "the wheel left traces: ${PIXELS[*]} (was ${under[*]})"
play_hotseat_to_end 4
close_results 2
yesno_box_up || fail "no yes/no box after the game"
click 362 267   # "no"
end_with_bye "the game did not end after answering no"
echo "spin: outcome $n, $line"

# --- 3. Computer seats of every kind.
export VORNA_SEED=${CROSS_SEED:-5}
setup_game "board_size = 5" "num_players = 4" "hand_size = 3" "fast_spinner = 1" \
    "player1_name = Sto" "player1_ai = 1" "player2_name = Spa" "player2_ai = 2" \
    "player3_name = Hol" "player3_ai = 3" "player4_name = Meg" "player4_ai = 4"
start_game
accept_setup
xdotool mousemove 620 470
wait_for_line '^(.* wins!|tied game\.)$' 240 || fail "the computer game did not end"
spins=$(grep -c '^spinner = ' "$OUT")
[ "$spins" -gt 0 ] || fail "no cross card was spun in the computer game"
close_results 4
press n
end_with_bye "the computer game did not end after answering N"
echo "PASS (computer game: $spins spins)"
