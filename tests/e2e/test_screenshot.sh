#!/bin/bash
# F12 saves the screen as vorna001.bmp, vorna002.bmp, ... in the working
# directory: once while the Game Setup dialog is open, once during a game.
# Escape then asks to quit, and Y ends the run.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 5" "num_players = 2" "player1_ai = 0" "player2_ai = 0"
start_x
start_game
wait_window || fail "no game window"
wait_for_line '^alBGI Init OK\.$' 10 || fail "start-up did not finish"
sleep 1  # the Game Setup dialog is up
xdotool mousemove 620 470
press F12
for _ in $(seq 30); do [ -s "$WORK/vorna001.bmp" ] && break; sleep 0.1; done
[ -s "$WORK/vorna001.bmp" ] || fail "F12 in the Game Setup dialog saved no vorna001.bmp"
accept_setup

sleep 0.3
press F12
for _ in $(seq 30); do [ -s "$WORK/vorna002.bmp" ] && break; sleep 0.1; done
[ -s "$WORK/vorna002.bmp" ] || fail "F12 during the game saved no vorna002.bmp"
[ ! -e "$WORK/vorna003.bmp" ] || fail "one press of F12 saved more than one shot"

for f in vorna001.bmp vorna002.bmp; do
    info=$(identify -format '%m %w %h' "$WORK/$f" 2>/dev/null)
    [[ "$info" =~ ^BMP[0-9]?\ 640\ 480$ ]] || fail "$f is not a 640x480 bitmap: $info"
done
# The game shot shows the board: the first square's fill is a card colour,
# not the black of an empty screen.
corner=$(convert "$WORK/vorna002.bmp" -format '%[fx:int(255*p{65,65}.r)] %[fx:int(255*p{65,65}.g)] %[fx:int(255*p{65,65}.b)]' info:)
[ "$corner" != "0 0 0" ] || fail "the game shot shows no board"
# The dialog shot differs from the game shot.
[ "$(compare -metric AE "$WORK/vorna001.bmp" "$WORK/vorna002.bmp" null: 2>&1 | cut -d' ' -f1)" != 0 ] ||
    fail "the two shots are the same picture"

quit_by_keys "Escape and Y did not end the run"
echo "PASS"
