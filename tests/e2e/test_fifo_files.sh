#!/bin/bash
# Pipes (FIFOs) put in the place of the game's files never hang it: the
# sounds, the title song and the save are refused with a word and the game
# plays; a pipe for the settings gives the defaults; a pipe for the pictures
# ends the start with the message. Every step has a time limit.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 4" "num_players = 2" "player1_ai = 0" "player2_ai = 0" "enable_music = 1" \
    "enable_sound = 1"
for f in sounds.dat main.it vorna.sav; do
    rm -f "$WORK/$f"
    mkfifo "$WORK/$f"
done
start_x
start_game
# Through the intro to the set-up dialogs.
end=$((SECONDS + 40))
until grep -q 'vorna.sav: the last game cannot be resumed' "$OUT"; do
    [ $SECONDS -lt $end ] || fail "the start hangs on a pipe"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
    press Return
    sleep 0.2
done
grep -q 'vorna.sav: the last game cannot be resumed: cannot open it: it is a pipe (FIFO), not a file\. It is kept as vorna.sav.refused\.' "$OUT" ||
    fail "the pipe as the save was not named: $(grep vorna.sav "$OUT")"
[ -p "$WORK/vorna.sav.refused" ] || fail "the pipe was not moved aside"
accept_setup
quit_by_keys "the game with pipes beside it did not end"
grep -q 'vorna.sav: the game was saved' "$OUT" || fail "the game was not saved in the pipe's place"
[ -f "$WORK/vorna.sav" ] || fail "the save is not a file"

# The settings as a pipe: the defaults, and no hang.
mv "$WORK/vorna.cfg" "$WORK/vorna.cfg.kept"
mkfifo "$WORK/vorna.cfg"
mv "$OUT" "$WORK/first.txt"
start_game
wait_for_line '^Startupvals OK\.$' 20 || fail "the start hangs on vorna.cfg as a pipe"
grep -q 'vorna.cfg: the settings are not read: it is a pipe (FIFO), not a file; using the defaults\.' "$OUT" ||
    fail "the pipe as vorna.cfg was not named"
kill "$GAME_PID"
wait_exit 20 || fail "the game did not end on SIGTERM"
rm "$WORK/vorna.cfg"
mv "$WORK/vorna.cfg.kept" "$WORK/vorna.cfg"

# The pictures as a pipe: the message and exit code 1.
rm -f "$WORK/vorna2.dat" "$WORK/vorna2j.dat"
mkfifo "$WORK/vorna2.dat"
mv "$OUT" "$WORK/second.txt"
start_game
wait_exit 30 || fail "the start hangs on vorna2.dat as a pipe"
[ "$GAME_RC" -eq 1 ] || fail "exit code $GAME_RC on vorna2.dat as a pipe"
grep -q 'vorna2.dat cannot be used: cannot read vorna2.dat: it is a pipe (FIFO), not a file\.' "$OUT" ||
    fail "the pipe as vorna2.dat was not named: $(grep vorna2 "$OUT")"
echo "PASS"
