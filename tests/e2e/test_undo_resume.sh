#!/bin/bash
# A human against a computer player: Ctrl+Z takes back the human's move and
# the computer's reply, and the board, hands and log are as before; U does
# the same. Quitting in the middle saves the game (vorna.sav); the next start
# asks "resume the last game?" and, on yes, the game is there as it was left.
# A finished game removes the save; a damaged save is explained in a box and
# a new game is set up.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 4" "num_players = 2" "hand_size = 3" "seed = 21" \
    "player1_name = Alf" "player1_ai = 0" "player2_name = Robo" "player2_ai = 1"
start_x
start_game
accept_setup
xdotool mousemove 620 470

# What a player sees of the game: the hands and the squares' colours, and
# the whole screen below the status line (the pointer parked in a corner).
# Saved under the name $1.
snapshot() {
    xdotool mousemove 620 470
    sleep 0.6
    shoot_hand_and_board 1 3
    printf '%s\n' "${PIXELS[@]}" > "$WORK/$1.cells"
    import -window root -crop 640x460+0+20 +repage "$WORK/$1.png" 2>/dev/null
}

# The pictures of $1 and $2 differ in how many pixels, in the area $3
# (whole by default).
pixels_apart() {
    local area=${3:-640x460+0+0}
    compare -metric AE -fuzz 2% "$WORK/$1.png[$area]" "$WORK/$2.png[$area]" null: 2>&1 | cut -d' ' -f1
}

same_as() {
    cmp -s "$WORK/$1.cells" "$WORK/$2.cells" ||
        fail "$3: the cards differ ($(diff "$WORK/$1.cells" "$WORK/$2.cells" | head -4 | tr '\n' ' '))"
    local apart
    apart=$(pixels_apart "$1" "$2")
    if [ "${apart%.*}" -ge 8000 ]; then
        compare -fuzz 2% "$WORK/$1.png" "$WORK/$2.png" "/tmp/vorna_e2e_undo_$1_$2.png" 2>/dev/null
        cp "$WORK/$1.png" "$WORK/$2.png" /tmp/ 2>/dev/null
        fail "$3: $apart pixels differ (/tmp/vorna_e2e_undo_$1_$2.png)"
    fi
    echo "$3: same cards, $apart pixels apart"
}

wait_for_line '^playgame$' 10
snapshot start
human_and_reply 0
grep -q '^> Alf places a ' "$OUT" || fail "Alf's card is not in the log"
snapshot moved
log_before=$(grep -c '^> ' "$OUT")

# Ctrl+Z: back to the start.
xdotool key ctrl+z
wait_for_line '^> undo: Alf takes back [0-9]+ moves?\.$' 10 || fail "Ctrl+Z took nothing back"
snapshot undone
same_as start undone "after Ctrl+Z"

# The same move again gives the same game as before.
human_and_reply 0
snapshot again
same_as moved again "the move made again"

# U takes back too.
human_and_reply 1
press u
n_undo=$(grep -c '^> undo: ' "$OUT")
[ "$n_undo" -eq 2 ] || fail "U took nothing back ($n_undo undo lines)"
snapshot undone2
same_as again undone2 "after U"

# Quit in the middle: the game is saved.
snapshot left
press Escape
sleep 0.3
press y
end_with_bye "the game did not end after Escape and Y"
[ -s "$WORK/vorna.sav" ] || fail "quitting did not save the game"
grep -q '^vorna.sav: the game was saved' "$OUT" || fail "the save was not said on the console"
head -n1 "$WORK/vorna.sav" | grep -q '^vorna game record 1$' || fail "the save is not a game record"
ls "$WORK"/vorna.sav.*tmp 2>/dev/null && fail "a temporary file was left behind"

# Start again: the question, then the game where it was.
mv "$OUT" "$WORK/first_run.txt"
start_game
wait_question || fail "no \"resume the last game?\" question at the start"
import -window root "$WORK/question.png" 2>/dev/null
cp "$WORK/question.png" /tmp/vorna_undo_resume_question.png 2>/dev/null
press y
wait_for_line '^vorna.sav: resumed at move [0-9]+\.$' 10 || fail "the game was not resumed"
wait_for_line '^playgame$' 10 || fail "the resumed game did not start"
snapshot resumed
same_as left resumed "after resuming"

# Played to its end, the game leaves no save.
end=$((SECONDS + 90))
col=0
while ! grep -Eq '^(.* wins!|tied game\.)$' "$OUT"; do
    [ $SECONDS -lt $end ] || fail "the resumed game did not end in time"
    shoot_hand_and_board 1 3
    target=-1
    for k in $(seq 0 15); do
        [ "${PIXELS[$((3 + k))]}" = "$EMPTY" ] && { target=$k; break; }
    done
    [ $target -ge 0 ] || { sleep 0.3; continue; }
    place_card 1 $((target % 4))
    wait_human_turn || fail "the computer player did not reply"
done
close_results 2
press n
end_with_bye "the game did not end after answering N"
[ -e "$WORK/vorna.sav" ] && fail "the finished game left its save"

# A damaged save: a box says why and where it is kept (it is moved aside,
# never saved over), and a new game is set up.
printf 'vorna game record 1\nsignature 1\nseed 5\nboard 9' > "$WORK/vorna.sav"
mv "$OUT" "$WORK/second_run.txt"
start_game
wait_window || fail "no game window"
for _ in $(seq 60); do
    grep -q 'the last game cannot be resumed: .*A new game starts\.$' "$OUT" && break
    press x   # through the intro
    sleep 0.2
done
grep -q 'the last game cannot be resumed: .*It is kept as vorna.sav.refused. A new game starts\.$' "$OUT" ||
    fail "the damaged save was not explained"
[ "$(cat "$WORK/vorna.sav.refused")" = "$(printf 'vorna game record 1\nsignature 1\nseed 5\nboard 9')" ] ||
    fail "the damaged save was not kept aside"
sleep 0.5
import -window root "$WORK/damaged.png" 2>/dev/null
cp "$WORK/damaged.png" /tmp/vorna_undo_resume_damaged.png 2>/dev/null
accept_setup
grep -q '^seed ' "$OUT" || fail "no new game after the damaged save"
quit_by_keys "the new game did not end after Escape and Y"
[ -n "$(cat "$WORK/vorna.sav.refused")" ] || fail "the new game's save went over the refused one"
echo "PASS"
