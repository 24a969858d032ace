#!/bin/bash
# Two copies of the game in one folder: the second is told at start that
# another copy is playing there, and plays without resuming or saving, so
# the first one's save is always whole: when both quit at once, and when
# the first is killed. Once the first is gone, the next copy has the save.
# Each copy has an X server of its own, so that keys go to the right one.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 4" "num_players = 2" "hand_size = 3" \
    "player1_name = Alf" "player1_ai = 0" "player2_name = Bea" "player2_ai = 0"

# The copies: A on the first X server, B on a second.
start_x
DISPLAY_A=$DISPLAY
XVFB_A=$XVFB_PID
start_x
DISPLAY_B=$DISPLAY
XVFB_B=$XVFB_PID
B_PID=""
cleanup_b() {
    [ -n "$B_PID" ] && kill -9 "$B_PID" 2>/dev/null
    kill "$XVFB_A" 2>/dev/null
    cleanup
}
trap cleanup_b EXIT

# use A|B: the game the helpers drive.
use() {
    if [ "$1" = A ]; then
        [ "${CUR:-A}" = B ] && B_PID=$GAME_PID && GAME_PID=$A_PID
        DISPLAY=$DISPLAY_A OUT="$WORK/a.txt" ERR="$WORK/a.err"
    else
        [ "${CUR:-A}" = A ] && A_PID=$GAME_PID && GAME_PID=$B_PID
        DISPLAY=$DISPLAY_B OUT="$WORK/b.txt" ERR="$WORK/b.err"
    fi
    CUR=$1
    export DISPLAY
}

# Waits for the word that another copy plays here, pressing Return through
# the intro.
wait_told() {
    for _ in $(seq 100); do
        grep -q 'another copy of Vorna is playing in this folder' "$OUT" && return 0
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        press Return
        sleep 0.2
    done
    return 1
}

# The save is a whole game record.
save_whole() {
    [ -f "$WORK/vorna.sav" ] || fail "$1: no save"
    head -n1 "$WORK/vorna.sav" | grep -qx 'vorna game record 1' || fail "$1: the save does not begin as a record"
    [ "$(tail -n1 "$WORK/vorna.sav")" = end ] || fail "$1: the save is cut short"
    ls "$WORK"/vorna.sav.*.tmp 2>/dev/null && fail "$1: a temporary was left"
    return 0
}

# A starts a game and makes a move.
use A
A_PID=""
start_game
accept_setup
place_card 1 0
sleep 0.3

# B: told, and plays a game of its own.
use B
start_game
wait_told || fail "B was not told of A"
sleep 0.5
import -window root "$WORK/told.png" 2>/dev/null && cp "$WORK/told.png" /tmp/vorna_two_copies_told.png
accept_setup
grep -q 'resume the last game' "$OUT" && fail "B offered to resume A's game"
place_card 1 1

# Both quit at the same moment.
use A
xdotool keydown Escape sleep 0.15 keyup Escape
use B
xdotool keydown Escape sleep 0.15 keyup Escape
sleep 0.4
use A
xdotool keydown y &
KEY_PID=$!
use B
xdotool keydown y
wait "$KEY_PID"
sleep 0.15
use A
xdotool keyup y
use B
xdotool keyup y
end_with_bye "B did not end after Escape and Y"
grep -q 'vorna.sav: the game was saved' "$OUT" && fail "B saved over A's game"
use A
end_with_bye "A did not end after Escape and Y"
grep -Eq '^vorna.sav: the game was saved \([0-9]+ moves\)\.$' "$OUT" || fail "A did not save: $(grep vorna.sav "$OUT")"
save_whole "both quitting at once"
cp "$WORK/vorna.sav" "$WORK/a.sav"
echo "both quitting at once: A's save whole, B told and saved nothing"

# A resumes; B starts, is told; A is killed; B quits: the save is A's.
mv "$OUT" "$WORK/a1.txt"
start_game
wait_question || fail "A was not asked to resume"
press y
wait_for_line '^vorna.sav: resumed at move' 10 || fail "A did not resume"
use B
mv "$OUT" "$WORK/b1.txt"
start_game
wait_told || fail "B was not told of A the second time"
use A
kill -9 "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
GAME_PID=""
use B
accept_setup
quit_by_keys "B did not end after Escape and Y"
cmp -s "$WORK/vorna.sav" "$WORK/a.sav" || fail "the save changed while A was killed and B played"
save_whole "A killed"
echo "A killed: its save as it was"

# A is gone: the next copy is the save's, and resumes it.
mv "$OUT" "$WORK/b2.txt"
start_game
wait_question || fail "the copy started after A was killed was not asked to resume"
grep -q 'another copy' "$OUT" && fail "the lock outlived A"
press y
wait_for_line '^vorna.sav: resumed at move' 10 || fail "the copy after A did not resume"
quit_by_keys "the last copy did not end"
save_whole "the last copy"
echo "PASS"
