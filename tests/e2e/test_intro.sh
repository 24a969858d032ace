#!/bin/bash
# The intro as a player sees it: the title's blocks fly in and come to
# rest under the top third of the screen, credit lines slide through, the
# background fades in, and the set-up dialog follows. A key pressed early
# skips to the end: the background is on the screen at once, and the set-up
# dialog follows.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 4" "num_players = 2" "player1_ai = 0" "player2_ai = 0"
start_x
start_game
wait_window || fail "no game window"
wait_for_line '^alBGI Init OK\.$' 20 || fail "start-up did not finish"
t0=$SECONDS

# Screen shots: the title band (y 160 to 240 on 640x480) and the credit
# strip (y 320 to 340).
snap() { import -window root "$WORK/$1.png" 2>/dev/null || fail "no screen shot"; }
band_diff() {  # pixels that differ in the title band of two shots
    convert "$WORK/$1.png" -crop 640x80+0+160 +repage "$WORK/band1.png"
    convert "$WORK/$2.png" -crop 640x80+0+160 +repage "$WORK/band2.png"
    compare -metric AE "$WORK/band1.png" "$WORK/band2.png" null: 2>&1 | cut -d' ' -f1
}
bright_in() {  # bright pixels in a region WxH+X+Y of a shot
    convert "$WORK/$1.png" -crop "$2" +repage -colorspace gray -threshold 90% -format '%[fx:int(mean*w*h+.5)]' info:
}

# Flying in: the rows start a screen or more to the side and come into
# view after a few seconds; the band changes from moment to moment and the
# rest of the screen is black.
sleep 3.5
snap fly1
sleep 0.7
snap fly2
[ $((SECONDS - t0)) -lt 8 ] || fail "too slow to see the fly-in (machine too busy?)"
[ "$(band_diff fly1 fly2)" -gt 50 ] || fail "the title blocks are not moving"
shoot 5 5 635 470
[ "${PIXELS[0]}" = "0 0 0" ] && [ "${PIXELS[1]}" = "0 0 0" ] || fail "the background shows during the fly-in"

# At rest after 8 s: the band stands still, and a credit line comes in.
credit=""
for _ in $(seq 150); do
    snap rest
    if [ "$(bright_in rest 640x21+0+320)" -gt 30 ]; then credit=1; break; fi
    sleep 0.1
done
[ -n "$credit" ] || fail "no credit line came in"
echo "first credit line seen $((SECONDS - t0)) s into the intro"
sleep 0.3
snap rest2
[ "$(band_diff rest rest2)" -eq 0 ] || fail "the title is not at rest while the credits run"
# The title's blocks rest between H/3 and H/3 + 80: outside that band and
# the credit strip the screen is still black.
shoot 320 150 320 250 320 300
for p in "${PIXELS[@]}"; do [ "$p" = "0 0 0" ] || fail "something outside the title band: $p"; done
[ "$(band_diff fly2 rest)" -gt 50 ] || fail "the resting title looks as it did while flying"

# The background fades in after the eighth credit (about 37 s in all),
# then the set-up dialog opens over it.
for _ in $(seq 400); do
    shoot 5 470
    [ "${PIXELS[0]}" != "0 0 0" ] && break
    sleep 0.1
done
[ "${PIXELS[0]}" != "0 0 0" ] || fail "the background never faded in"
echo "background fading in $((SECONDS - t0)) s into the intro"
sleep 4
snap after
full=$(convert "$WORK/after.png" -crop 100x100+0+380 +repage -format '%[fx:mean]' info:)
kill -0 "$GAME_PID" || fail "the game ended after the intro"
accept_setup
quit_by_keys "the game did not end on Escape and Y"

# A key in the first second: the background at once, the dialog follows.
setup_game "board_size = 4" "num_players = 2" "player1_ai = 0" "player2_ai = 0"
start_game
wait_window || fail "no game window"
wait_for_line '^alBGI Init OK\.$' 20 || fail "start-up did not finish"
sleep 0.5
press F1
sleep 1
snap skipped
[ -n "${INTRO_SHOTS:-}" ] && cp "$WORK"/*.png "$INTRO_SHOTS"/
early=$(convert "$WORK/skipped.png" -crop 100x100+0+380 +repage -format '%[fx:mean]' info:)
echo "background corner: $full after the whole intro, $early after a key"
awk -v a="$full" -v b="$early" 'BEGIN {d = a - b; exit !(d < 0.02 && d > -0.02 && b > 0.01)}' ||
    fail "after a key the screen does not show the background ($early against $full)"
accept_setup
quit_by_keys "the game did not end on Escape and Y after skipping the intro"
echo "PASS"
