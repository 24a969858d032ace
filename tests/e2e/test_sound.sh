#!/bin/bash
# The game's sound as a player hears it, captured through ALSA into a file:
# (a) the title music plays during the intro and the set-up dialogs;
# (b) placing a card adds its effect over the music;
# (c) with music off, a card in the leftmost column sounds louder on the
#     left, one in the rightmost column louder on the right;
# (d) with music and effects off the stream stays silent.
# The stream is not written in real time (the null device takes it as fast
# as it comes), so moments are marked by the stream's size, not by clocks.
source "$(dirname "$0")/lib.sh"

if ! ls /usr/lib/*/allegro/4.*/alleg-alsadigi.so >/dev/null 2>&1; then
    echo "SKIP: Allegro's ALSA output (alleg-alsadigi.so) is not installed"
    exit 0
fi

SND="$WORK/stream.raw"
HUMANS=("board_size = 4" "num_players = 2" "hand_size = 3" "player1_ai = 0" "player2_ai = 0")
gt() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a > b)}'; }

# Starts the game with sound settings $1 (music) and $2 (effects).
start_with_sound() {
    setup_game "${HUMANS[@]}"
    sed -i "s/^enable_music = .*/enable_music = $1/; s/^enable_sound = .*/enable_sound = $2/" \
        "$WORK/vorna.cfg"
    rm -f "$SND"
    alsa_file_sink "$SND"
    start_game
    wait_for_line '^Sound Detected\.\.\.$' 20 ||
        fail "ALSA into a file could not be opened (is the ALSA plugin of Allegro usable?)"
}

# Waits until the stream has grown by at least $1 bytes (20 s at most).
grow_by() {
    local want=$(($(stream_size "$SND") + $1))
    for _ in $(seq 200); do
        [ "$(stream_size "$SND")" -ge "$want" ] && return 0
        sleep 0.1
    done
    fail "the sound stream stopped growing"
}

# --- (a) and (b): music and effects on.
start_x
start_with_sound 1 1
wait_for_line '^load Xm\(.*main\.it\)\.$' 20 || fail "the title song was not loaded"
wait_window || fail "no game window"
grow_by 400000
intro_end=$(stream_size "$SND")
intro=$(stat_of rms "$SND" 100000 "$intro_end")
echo "intro music rms $intro"
gt "$intro" 0.005 || fail "the intro is (nearly) silent: rms $intro"

# Skip the intro; the Game Setup dialog keeps the title music.
press F1
sleep 1
dlg_start=$(stream_size "$SND")
grow_by 300000
dlg=$(stat_of rms "$SND" "$dlg_start" "$(stream_size "$SND")")
echo "set-up dialog music rms $dlg"
gt "$dlg" 0.005 || fail "the set-up dialog is (nearly) silent: rms $dlg"
grep -q '^set_mood 5$' "$OUT" && fail "the game song started during the set-up dialogs"

accept_setup
wait_for_line '^set_mood 5$' 10 || fail "the game did not ask for the game song"
grow_by 200000
before=$(stream_size "$SND")
music_pk=$(stat_of rmspk "$SND" $((before - 200000)) "$before")
place_card 1 1
grow_by 200000
after=$(stream_size "$SND")
click_pk=$(stat_of rmspk "$SND" "$before" "$after")
echo "music alone: loudest 50 ms rms $music_pk; with the card's effect: $click_pk"
gt "$click_pk" "$(awk -v m="$music_pk" 'BEGIN {print 2 * m}')" ||
    fail "placing a card did not raise the level over the music ($music_pk -> $click_pk)"
quit_by_keys "the game with sound did not end on Escape and Y"

# --- (c) effects only: the side of the board is the side of the sound.
start_with_sound 0 1
wait_window || fail "no game window"
accept_setup
sides=()
for col in 0 3; do
    grow_by 100000
    before=$(stream_size "$SND")
    place_card "$(current_player)" "$col"
    grow_by 200000
    after=$(stream_size "$SND")
    l=$(stat_of rms "$SND" "$before" "$after" 1)
    r=$(stat_of rms "$SND" "$before" "$after" 2)
    echo "card in column $col: left rms $l, right rms $r"
    sides+=("$l $r")
done
set -- ${sides[0]}
gt "$1" "$(awk -v r="$2" 'BEGIN {print 1.3 * r}')" || fail "column 0 is not louder on the left ($1 / $2)"
set -- ${sides[1]}
gt "$2" "$(awk -v l="$1" 'BEGIN {print 1.3 * l}')" || fail "column 3 is not louder on the right ($1 / $2)"
quit_by_keys "the game with effects only did not end on Escape and Y"

# --- (d) music and effects off: silence, also when a card is placed.
start_with_sound 0 0
wait_window || fail "no game window"
accept_setup
place_card 1 2
grow_by 200000
peak=$(stat_of peak "$SND" 0 "$(stream_size "$SND")")
echo "music and effects off: peak $peak over $(stream_size "$SND") bytes"
gt "$peak" 0.0001 && fail "the stream is not silent with music and effects off (peak $peak)"
grep -q '^set_mood' "$OUT" && fail "a song was asked for with the music off"
quit_by_keys "the silent game did not end on Escape and Y"
echo "PASS"
