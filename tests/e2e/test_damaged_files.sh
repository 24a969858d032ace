#!/bin/bash
# Damaged files beside the game: a cut vorna2.dat with a good vorna2j.dat
# still plays (with settings bytes that used to hang the start and a
# screenshot folder that does not exist); a cut vorna2.dat alone gives the
# message and exit code 1; a test run that cannot write its results ends
# with exit code 1.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 5" "num_players = 2" "player1_ai = 0" "player2_ai = 0" \
    "scr_shot_dir = $WORK/no-such-folder/"
# A name whose bytes made the settings reader loop for ever, and a Latin-1
# one that swallowed the next line.
printf 'player1_name = \xfd\x80\x80\x80\x80\x80\nplayer2_name = Zo\xeb\nhand_size = 04\n' >> "$WORK/vorna.cfg"
size=$(stat -c %s "$WORK/vorna2.dat")
cp "$WORK/vorna2.dat" "$WORK/vorna2j.dat"
head -c $((size / 2)) "$VORNA_GAME_DIR/vorna2.dat" > "$WORK/vorna2.dat"

start_x
start_game
wait_for_line '^Startupvals OK\.$' 20 || fail "start-up hangs on the settings"
grep -q 'vorna.cfg: mended' "$OUT" || fail "no note about the mended settings"
wait_for_line '^Load Images OK\.$' 20 || fail "the pictures of vorna2j.dat were not loaded"
grep -q '^vorna2.dat cannot be used: ' "$OUT" || fail "no word about the cut vorna2.dat"
accept_setup
grep -q '^hand_size = 4$' "$WORK/vorna.cfg" || fail "hand_size 04 was not read as 4"
grep -q "^player2_name = Zo$(printf '\xc3\xab')$" "$WORK/vorna.cfg" || fail "the Latin-1 name was not kept"
grep -q '^board_size = 5$' "$WORK/vorna.cfg" || fail "board_size was lost"
shoot 65 65
[ "${PIXELS[0]}" != "0 0 0" ] || fail "no board on the screen"

press F12
wait_for_line '^Screenshot not saved: ' 10 || fail "a shot into a missing folder was not reported"
sleep 0.5
import -window root "$WORK/status.png" 2>/dev/null
# The status line (20 pixels high) holds the message: white text on black.
white=$(convert "$WORK/status.png" -crop 640x20+0+0 -fill black +opaque white -format '%[fx:int(mean*w*h)]' info:)
[ "${white:-0}" -gt 20 ] || fail "the status line does not show the message"
quit_by_keys "the game on vorna2j.dat did not end"

# A cut vorna2.dat alone: the message, exit code 1, no crash.
rm -f "$WORK/vorna2j.dat"
for cut in 12 1000 $((size / 2)); do
    head -c "$cut" "$VORNA_GAME_DIR/vorna2.dat" > "$WORK/vorna2.dat"
    : > "$XMESSAGE_LOG"
    start_game
    wait_exit 30 || fail "the game did not end on vorna2.dat cut to $cut bytes"
    [ "$GAME_RC" -eq 1 ] || fail "exit code $GAME_RC on vorna2.dat cut to $cut bytes"
    grep -q 'Unable to load required Datafile: vorna2.dat' "$XMESSAGE_LOG" ||
        fail "no message on vorna2.dat cut to $cut bytes"
done

# The test mode with ai_results.txt in the way.
cp "$VORNA_GAME_DIR/vorna2.dat" "$WORK/"
sed -i 's/^ai_test = .*/ai_test = 1/' "$WORK/vorna.cfg"
grep -q '^ai_test = 1$' "$WORK/vorna.cfg" || fail "the set-up did not write ai_test"
mkdir "$WORK/ai_results.txt"
start_game
wait_exit 60 || fail "the test mode did not end"
[ "$GAME_RC" -eq 1 ] || fail "exit code $GAME_RC when ai_results.txt cannot be written"
grep -q 'ai_results.txt could not be created' "$OUT" || fail "no word about ai_results.txt"
grep -q '^bye\.$' "$OUT" && fail "bye. after a test that was not played"
echo "PASS"
