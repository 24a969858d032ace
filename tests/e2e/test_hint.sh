#!/bin/bash
# H on a human's turn: the strongest player's move comes up with the
# preview's marks (light cyan frames on the squares it changes) and a line in
# the log; Escape pressed while it is being thought out still asks to quit.
source "$(dirname "$0")/lib.sh"

# 1 when the screen shows at least $1 pixels of the preview's light cyan.
cyan_pixels() {
    convert x:root -fill black -fuzz 2% +opaque "rgb(30,237,223)" -fill white -opaque "rgb(30,237,223)" \
        -format "%[fx:int(mean*w*h)]" info: 2>/dev/null
}

setup_game "board_size = 8" "num_players = 2" "hand_size = 5" "seed = 24" \
    "player1_name = Alf" "player1_ai = 0" "player2_name = Max" "player2_ai = 5"
start_x
start_game
accept_setup
xdotool mousemove 620 470
sleep 1
before=$(cyan_pixels)

# Asked for, then Escape at once: the question comes, the hint after "no".
press h
press Escape
box_comes 150 || fail "Escape while the hint was thought out did not bring the quit question"
press n
wait_for_line '^> Alf asks for a hint: ' 30 || fail "no hint noted in the log"
sleep 0.5
import -window root "$WORK/hint.png"
if [ -n "${VORNA_SHOTS:-}" ]; then cp "$WORK/hint.png" "$VORNA_SHOTS/hint.png"; fi
after=$(cyan_pixels)
[ "${after:-0}" -gt $((${before:-0} + 40)) ] || fail "the hint showed no marks ($before then $after cyan pixels)"

# The pointer moved: the marks follow it again; the game goes on.
xdotool mousemove 600 460
sleep 0.5
quit_by_keys "the run did not end"
echo "PASS"
