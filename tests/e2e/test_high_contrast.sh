#!/bin/bash
# The high-contrast look: with high_contrast = 1 in vorna.cfg the game
# screen has a plain dark background instead of the picture; the F2
# dialog's "High Contrast" box turns it off and on again at once, and
# vorna.cfg keeps the choice.
source "$(dirname "$0")/lib.sh"

PLAIN="8 8 12"
setup_game "board_size = 4" "num_players = 2" "player1_name = Alf" "player1_ai = 0" \
    "player2_name = Bea" "player2_ai = 0" "high_contrast = 1"
start_x
start_game
accept_setup
xdotool mousemove 620 470
sleep 1

# Points of the background: right of the board, and below the hand rows.
background() {
    shoot 300 100 330 150 600 470
}
all_plain() {
    local p
    for p in "${PIXELS[@]}"; do [ "$p" = "$PLAIN" ] || return 1; done
}
# F2, then Tab twice to the "High Contrast" box, Space to turn it over and
# Enter for OK.
switch_contrast() {
    press F2
    sleep 1
    xdotool key --delay 150 Tab Tab space Return
    sleep 1.5
}

background
all_plain || fail "the background is not plain in high contrast: ${PIXELS[*]}"
switch_contrast
background
all_plain && fail "the picture did not come back when high contrast was turned off"
grep -qx 'high_contrast = 0' "$WORK/vorna.cfg" || fail "vorna.cfg did not keep high contrast off"
switch_contrast
background
all_plain || fail "high contrast did not come back from F2: ${PIXELS[*]}"
grep -qx 'high_contrast = 1' "$WORK/vorna.cfg" || fail "vorna.cfg did not keep high contrast on"
quit_by_keys "the game did not end after quitting"
echo "PASS"
