#!/bin/bash
# With no window size in vorna.cfg the game starts in a window of the
# largest usual size that fits the 1024x768 desktop with room for a frame:
# 800x600. F2 during a human turn opens "Video/Sound Options". Closing it
# unchanged writes the sound and timing keys but no screen keys; choosing
# 640x480 (one up the list) shrinks the window and writes the screen keys;
# going back to 800x600 grows it again. The game goes on after each.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 4" "num_players = 2" "player1_ai = 0" "player2_ai = 0" \
    "ai_wait_timing = 321"
sed -i '/^screen_[wh] = /d' "$WORK/vorna.cfg"   # a first start
start_x 1024x768
start_game
accept_setup
grep -qx 'First start: 800x600 windowed.' "$OUT" || fail "the first start did not fit the desktop"
[ "$(window_size)" = 800x600 ] || fail "the first window is not 800x600: $(window_size)"
xdotool mousemove 600 400

cfg="$WORK/vorna.cfg"
grep -q '^sound_vol' "$cfg" && fail "sound keys written before the options dialog"
press F2
sleep 0.8
press Return
for _ in $(seq 30); do grep -q '^sound_vol = 127$' "$cfg" && break; sleep 0.1; done
for line in "ai_wait_timing = 321" "sound_vol = 127" "music_vol = 60" "fast_spinner = 0" \
    "enable_sound = 0" "enable_music = 0" "music_resampling_quality = 2"; do
    grep -qx "$line" "$cfg" || fail "\"$line\" not written by the options dialog"
done
grep -Eq '^(screen_w|screen_h|music_freq|music_buffer_size) ' "$cfg" &&
    fail "the unchanged options dialog wrote screen or music stream keys"

# Down to 640x480: the smaller screen gets its status line too.
press F2
sleep 0.8
press Up
press Return
for _ in $(seq 50); do grep -q '^screen_w = 640$' "$cfg" && break; sleep 0.1; done
grep -qx 'screen_w = 640' "$cfg" || fail "screen_w not written after choosing 640x480"
grep -qx 'screen_h = 480' "$cfg" || fail "screen_h not written after choosing 640x480"
grep -qx 'windowed = 1' "$cfg" || fail "windowed not written after choosing 640x480"
[ "$(window_size)" = 640x480 ] || fail "the window is not 640x480"
sleep 0.3
shoot 10 5 630 15 21 43
[ "${PIXELS[0]}" = "0 0 0" ] && [ "${PIXELS[1]}" = "0 0 0" ] ||
    fail "no status line after going to 640x480 (${PIXELS[0]}, ${PIXELS[1]})"
[ "${PIXELS[2]}" != "0 0 0" ] || fail "no board on the 640x480 screen"
press Escape
sleep 0.4
yesno_box_up || fail "no quit question on the 640x480 screen"
press n
sleep 0.4

# Back up to 800x600.
press F2
sleep 0.8
press Down
press Return
for _ in $(seq 50); do grep -q '^screen_w = 800$' "$cfg" && break; sleep 0.1; done
grep -qx 'screen_w = 800' "$cfg" || fail "screen_w not written after choosing 800x600"
[ "$(window_size)" = 800x600 ] || fail "the window is not 800x600 again"
sleep 0.3
# (21,43) is in the coloured frame of the top-left square, left of its
# outline: never black, whatever card lies there (a label could be).
shoot 700 5 21 43 790 590
[ "${PIXELS[0]}" = "0 0 0" ] || fail "no status line on the new screen"
[ "${PIXELS[1]}" != "0 0 0" ] || fail "no board on the new screen"
[ "${PIXELS[2]}" != "0 0 0" ] || fail "the background does not fill the new screen"

# Escape in the options dialog is its Cancel: the dialog closes, nothing
# is asked and nothing written.
cp "$cfg" "$WORK/before_escape.cfg"
press F2
sleep 0.8
dialog_up || fail "F2 did not open the options dialog"
press Down
press Escape
sleep 0.5
dialog_up && fail "Escape did not close the options dialog"
yesno_box_up 320 327 && fail "Escape in the options dialog asked to quit"
cmp -s "$cfg" "$WORK/before_escape.cfg" || fail "Escape in the options dialog changed vorna.cfg"
[ "$(window_size)" = 800x600 ] || fail "Escape in the options dialog changed the window"

press Escape
sleep 0.4
yesno_box_up 320 327 || fail "no quit question on the 800x600 screen"
press y
end_with_bye "the run did not end after Escape and Y"
echo "PASS"
