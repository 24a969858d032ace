#!/bin/bash
# Start-up problems: a missing vorna2.dat and a missing display end the run
# with a message and exit code 1; an unusable screen size from vorna.cfg is
# replaced by 640x480 and the game starts.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 4"
rm -f "$WORK/vorna2.dat" "$WORK/vorna2j.dat"
start_x
start_game
wait_exit 20 || fail "the game did not end without vorna2.dat"
[ "$GAME_RC" -eq 1 ] || fail "exit code $GAME_RC without vorna2.dat"
grep -q 'Unable to load required Datafile: vorna2.dat' "$XMESSAGE_LOG" ||
    fail "no message about vorna2.dat (got: $(cat "$XMESSAGE_LOG"))"
grep -q '^bye\.$' "$OUT" && fail "bye. after a failed start"

# No display at all.
cp "$VORNA_GAME_DIR/vorna2.dat" "$WORK/"
(cd "$WORK" && env -u DISPLAY PATH="$WORK/bin:$PATH" timeout 20 "$VORNA_BIN" >"$OUT" 2>"$ERR")
rc=$?
[ $rc -eq 1 ] || fail "exit code $rc without a display"
grep -qi 'display' "$ERR" || fail "no message about the display: $(cat "$ERR")"

# A screen size the X server cannot make.
sed -i 's/^screen_w = .*/screen_w = 0/' "$WORK/vorna.cfg"
start_game
wait_for_line 'cannot be used; using 640x480' 10 || fail "no note about the screen size"
accept_setup
[ "$(window_size)" = 640x480 ] || fail "the window is not 640x480"
quit_by_keys "the game did not end after Escape and Y"
echo "PASS"
