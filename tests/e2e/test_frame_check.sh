#!/bin/bash
# Frames drawn and copied piecewise look exactly like frames drawn whole.
# With VORNA_FRAME_CHECK set, F12 makes the game save the screen as a frame
# showed it (frameNNN.bmp) and as the next frame, drawn the full way, showed
# it (fullNNN.bmp), when nothing changed in between. The pairs are taken at
# the start of a game, while placed cards animate, under the yes/no box, once
# it is gone, after the options dialog, and after a spin of the cross
# card's wheel, and must match pixel for pixel, the pointer (in the colour of
# the player whose turn it is) included.
source "$(dirname "$0")/lib.sh"

CHECK="$WORK/check"
mkdir -p "$CHECK"
export VORNA_FRAME_CHECK="$CHECK/"
export VORNA_SEED=403  # Alf's first hand holds a bonus and a cross card
humans=("board_size = 4" "num_players = 2" "player1_name = Alf" "player1_ai = 0"
    "player2_name = Bea" "player2_ai = 0")
setup_game "${humans[@]}" "hand_size = 3"
start_x
start_game
accept_setup
sleep 0.5

# take_pair N X Y: the pointer to (X, Y), F12, and the pair N saved.
take_pair() {
    xdotool mousemove "$2" "$3"
    sleep 0.2
    press F12
    for _ in $(seq 100); do
        [ -s "$CHECK/full$(printf %03d "$1").bmp" ] && break
        sleep 0.1
    done
    sleep 0.3  # the files are written one after the other
    [ -s "$CHECK/frame$(printf %03d "$1").bmp" ] && [ -s "$CHECK/full$(printf %03d "$1").bmp" ] ||
        fail "F12 took no frame pair $1"
    xdotool mousemove 620 470
}

# same_pair N WHAT: the two pictures of pair N are the same.
same_pair() {
    local n a b ae
    n=$(printf %03d "$1")
    a="$CHECK/frame$n.bmp" b="$CHECK/full$n.bmp"
    ae=$(compare -metric AE "$a" "$b" null: 2>&1 | cut -d' ' -f1)
    if [ "$ae" != 0 ]; then
        compare "$a" "$b" "/tmp/vorna_e2e_frame_check_diff$n.png" 2>/dev/null
        cp "$a" "$b" /tmp/ 2>/dev/null
        fail "$2: the frame differs from the full frame in $ae pixels (see /tmp/vorna_e2e_frame_check_diff$n.png)"
    fi
}

# pixel N X Y: the colour at (X, Y) of the frame picture of pair N.
pixel() {
    convert "$CHECK/frame$(printf %03d "$1").bmp" \
        -format "%[fx:int(255*p{$2,$3}.r+.5)] %[fx:int(255*p{$2,$3}.g+.5)] %[fx:int(255*p{$2,$3}.b+.5)]" info:
}

# The pointer sweeps over the animated board, then rests on it.
for x in $(seq 20 20 200); do xdotool mousemove $x $((x / 2 + 20)); sleep 0.03; done
take_pair 1 60 60
same_pair 1 "the start of the game"
[ "$(pixel 1 65 65)" != "0 0 0" ] || fail "the frame picture shows no board"
[ "$(pixel 1 68 68)" = "35 153 119" ] || fail "the pointer is not in player 1's sea green: $(pixel 1 68 68)"

place_card 1 0
take_pair 2 106 60
same_pair 2 "a card of player 1 placed"
[ "$(pixel 2 114 68)" = "254 35 35" ] || fail "the pointer is not in player 2's red: $(pixel 2 114 68)"

place_card 2 1
take_pair 3 250 330
same_pair 3 "a card of player 2 placed, the pointer over the hands"

press Escape
sleep 0.5
yesno_box_up || fail "Escape showed no yes/no box"
take_pair 4 300 250
same_pair 4 "the yes/no box"
press n
sleep 0.5
take_pair 5 300 250
same_pair 5 "the yes/no box gone"

press F2
sleep 0.8
press Return
sleep 0.5
take_pair 6 150 150
same_pair 6 "after the options dialog"

quit_by_keys "Escape and Y did not end the run"

# A spin of the wheel, which turns over the board, and its outcome.
setup_game "${humans[@]}" "hand_size = 4" "fast_spinner = 1"
start_game
accept_setup
sleep 0.3
shoot_hand_and_board 1 4
b=-1 c=-1
for s in 0 1 2 3; do
    [ "${PIXELS[$s]}" = "30 237 51" ] && [ $b -lt 0 ] && b=$s
    [ "${PIXELS[$s]}" = "104 17 219" ] && [ $c -lt 0 ] && c=$s
done
[ $b -ge 0 ] && [ $c -ge 0 ] || fail "the seeded hand has no bonus and cross card"
play_click $((90 + b * PITCH + 20)) $((296 + 20)) || fail "the bonus card did nothing"
n=$(log_count)
click $((90 + c * PITCH + 20)) $((296 + 20))
sleep 1
press Down
press Return  # " $1. random"
wait_for_line '^spinner = ' 30 || fail "the spin gave no result"
for _ in $(seq 20); do  # the outcome may ask something
    log_grows 10 "$n" && break
    press Return
done
sleep 0.5
take_pair 7 300 80
same_pair 7 "after a spin of the wheel"

quit_by_keys "Escape and Y did not end the run after the spin"
echo "PASS"
