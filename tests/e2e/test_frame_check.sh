#!/bin/bash
# Frames drawn and copied piecewise look exactly like frames drawn whole.
# With VORNA_FRAME_CHECK set, F12 makes the game save the screen as a frame
# showed it (frameNNN.bmp) and as the next frame, drawn the full way, showed
# it (fullNNN.bmp), when nothing changed in between. The pairs are taken at
# the start of a game, while placed cards animate, under the yes/no box, once
# it is gone, and after the options dialog, and must match pixel for pixel,
# the pointer (in the colour of the player whose turn it is) included.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 4" "num_players = 2" "hand_size = 3" "player1_ai = 0" "player2_ai = 0"
CHECK="$WORK/check"
mkdir -p "$CHECK"
export VORNA_FRAME_CHECK="$CHECK/"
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

take_pair 1 60 60
same_pair 1 "the start of the game"
[ "$(pixel 1 65 65)" != "0 0 0" ] || fail "the frame picture shows no board"
[ "$(pixel 1 68 68)" = "30 237 51" ] || fail "the pointer is not in player 1's green: $(pixel 1 68 68)"

place_card 1 0
take_pair 2 106 60
same_pair 2 "a card of player 1 placed"
[ "$(pixel 2 114 68)" = "237 30 30" ] || fail "the pointer is not in player 2's red: $(pixel 2 114 68)"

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
echo "PASS"
