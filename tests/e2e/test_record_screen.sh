#!/bin/bash
# The players' record on the screen: F3 on a human's turn shows each name's
# results against the computer players from a prepared record (the page
# turns with Page Down), Escape closes it and the game goes on; at the end
# of the game the results panel adds Alf's record against Master, and the
# game is added to the record. A damaged record shows a plain message at
# 1920x1080 instead of the table.
source "$(dirname "$0")/lib.sh"

# Pixels of the screen in colour $1 ("r,g,b"), within the geometry $2
# (WxH+X+Y) when given.
pixels_of() {
    convert x:root ${2:+-crop "$2" +repage} -fill black -fuzz 1% +opaque "rgb($1)" -fill white -opaque "rgb($1)" \
        -format "%[fx:mean] %w %h\n" info: 2>/dev/null | awk '{ printf "%d\n", $1 * $2 * $3 + 0.5 }'
}
BACKGROUND="24,16,48"    # the statistics screen's
LIGHT_CYAN="30,237,223"  # the record's rows on the results panel

# One line of the record: date, board, hand, seed, winner, seats; then
# kind, total and name a seat.
record_line() {
    local IFS=$'\t'
    echo "game	$*"
}

setup_game "board_size = 4" "num_players = 2" "hand_size = 3" "seed = 5" \
    "player1_name = Alf" "player1_ai = 0" "player2_name = Master" "player2_ai = 5"
# The game keeps its files beside its vorna.cfg: the record goes there.
{
    echo "vorna history 1"
    record_line "2026-12-01 10:00" 4 3 11 1 2 0 30 Alf 5 20 Master
    record_line "2026-12-01 10:20" 4 3 12 2 2 0 18 Alf 5 25 Master
    record_line "2026-12-02 09:00" 6 3 13 1 2 0 41 Alf 3 12 Holes
    record_line "2026-12-02 09:30" 6 3 14 2 3 0 10 Bea 6 33 Rookie 0 5 Alf
    record_line "2026-12-03 08:00" 5 4 15 1 2 0 22 Cy 7 19 Grandmaster
    record_line "2026-12-03 08:40" 5 4 16 1 2 0 27 Dee 1 3 Stoopid
} > "$WORK/vorna.history"
start_x
start_game
accept_setup
wait_human_turn || fail "no human turn"
xdotool mousemove 620 470
sleep 0.5
[ "$(pixels_of "$BACKGROUND")" -lt 1000 ] || fail "the statistics screen's colour is on the game screen already"

# F3: the table, four names at three a page (Alf, at the table, first).
press F3
sleep 0.8
import -window root "$WORK/stats.png"
[ -n "${VORNA_SHOTS:-}" ] && cp "$WORK/stats.png" "$VORNA_SHOTS/stats_640x480.png"
bg=$(pixels_of "$BACKGROUND")
[ "$bg" -gt 150000 ] || fail "F3 did not bring the statistics screen ($bg pixels of its colour)"
yellow=$(pixels_of "229,255,33")
[ "$yellow" -gt 100 ] || fail "no names on the statistics screen ($yellow yellow pixels)"
page1=$(convert x:root -crop 600x400+20+30 +repage -depth 8 rgb:- 2>/dev/null | md5sum)
press Next
sleep 0.6
page2=$(convert x:root -crop 600x400+20+30 +repage -depth 8 rgb:- 2>/dev/null | md5sum)
[ "$page1" != "$page2" ] || fail "Page Down did not turn the page"
[ "$(pixels_of "$BACKGROUND")" -gt 150000 ] || fail "the second page is not the statistics screen"
press Prior
sleep 0.6
page1b=$(convert x:root -crop 600x400+20+30 +repage -depth 8 rgb:- 2>/dev/null | md5sum)
[ "$page1" = "$page1b" ] || fail "Page Up did not turn back to the first page"

# Escape closes it: the game screen again, no quit question.
press Escape
sleep 0.6
[ "$(pixels_of "$BACKGROUND")" -lt 1000 ] || fail "Escape did not close the statistics screen"
yesno_box_up && fail "the Escape that closed the statistics screen asked to quit"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"

# Played to its end: the results panel has Alf's record against Master.
end=$((SECONDS + 240))
while ! grep -Eq '^(.* wins!|tied game\.)$' "$OUT"; do
    [ $SECONDS -lt $end ] || fail "the game did not end in time"
    shoot_hand_and_board 1 3
    target=-1
    for k in $(seq 0 15); do
        [ "${PIXELS[$((3 + k))]}" = "$EMPTY" ] && { target=$k; break; }
    done
    [ $target -ge 0 ] || { sleep 0.3; continue; }
    place_card 1 $((target % 4))
    wait_human_turn || fail "the computer player did not reply"
done
for _ in $(seq 50); do results_up 2 && break; sleep 0.1; done
results_up 2 || fail "no results panel"
sleep 0.3
import -window root "$WORK/results.png"
[ -n "${VORNA_SHOTS:-}" ] && cp "$WORK/results.png" "$VORNA_SHOTS/results_record.png"
cyan=$(pixels_of "$LIGHT_CYAN" 320x24+160+256)
[ "$cyan" -gt 60 ] || fail "the results panel has no row of the record ($cyan pixels of its colour)"
[ "$(grep -c $'\tAlf\t5\t' "$WORK/vorna.history")" -eq 3 ] || fail "the game was not added to the record"
close_results 2
press n
end_with_bye "the game did not end after answering N"

# A damaged record: a plain message on the screen, at 1920x1080.
kill "$XVFB_PID" 2>/dev/null
wait "$XVFB_PID" 2>/dev/null
XVFB_PID=""
start_x 1920x1080
sed -i "s/^screen_w = .*/screen_w = 1920/;s/^screen_h = .*/screen_h = 1080/" "$WORK/vorna.cfg"
printf 'vorna history 1\ngame\tbroken\n' > "$WORK/vorna.history"
: > "$OUT"
start_game
accept_setup
wait_human_turn || fail "no human turn at 1920x1080"
press F3
sleep 1
import -window root "$WORK/damaged.png"
[ -n "${VORNA_SHOTS:-}" ] && cp "$WORK/damaged.png" "$VORNA_SHOTS/stats_damaged_1920x1080.png"
bg=$(pixels_of "$BACKGROUND")
[ "$bg" -gt 1500000 ] || fail "F3 with a damaged record did not fill the screen ($bg pixels)"
white=$(pixels_of "255,255,255" 1600x200+160+400)
[ "$white" -gt 500 ] || fail "no message about the damaged record ($white white pixels)"
press F3
sleep 0.6
[ "$(pixels_of "$BACKGROUND")" -lt 1000 ] || fail "F3 did not close the statistics screen"
quit_by_keys "the run did not end"
echo "PASS"
