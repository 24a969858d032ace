#!/bin/bash
# A logout (SIGHUP), a kill (SIGTERM) or Ctrl+C in the terminal (SIGINT) in
# the middle of a game: the game says so, saves its complete turns and
# ends; the next start resumes it where it was. The signal comes once in
# the middle of play and then twice to a game just resumed.
source "$(dirname "$0")/lib.sh"

start_hotseat_game
xdotool mousemove 620 470

moves=0
run=0
for sig in TERM INT HUP; do
    run=$((run + 1))
    if [ $run -gt 1 ]; then
        mv "$OUT" "$WORK/run$run.txt"
        start_game
        wait_question || fail "no \"resume the last game?\" question after SIG$sig"
        press y
        wait_for_line "^vorna.sav: resumed at move $moves\.$" 10 ||
            fail "the game was not resumed at move $moves: $(grep resume "$OUT")"
        wait_for_line '^playgame$' 10 || fail "the resumed game did not start"
    fi
    if [ $run = 1 ]; then
        place_card 1 0
        place_card "$(current_player)" 1
        sleep 0.3
    fi
    kill -"$sig" "$GAME_PID"
    end_with_bye "SIG$sig did not end the game"
    grep -q "^Vorna: SIG$sig received: the game is saved and closed\.$" "$OUT" || fail "SIG$sig was not said"
    saved=$(sed -n 's/^vorna.sav: the game was saved (\([0-9]*\) moves)\.$/\1/p' "$OUT")
    [ -n "$saved" ] || fail "SIG$sig: the game was not saved: $(grep 'vorna.sav' "$OUT")"
    if [ $run = 1 ]; then
        [ "$saved" -ge 2 ] || fail "SIG$sig: saved with $saved moves, not the two made"
    else
        [ "$saved" = "$moves" ] || fail "SIG$sig: saved with $saved moves, not the $moves resumed"
    fi
    moves=$saved
    echo "SIG$sig: saved with $moves moves"
done

# The last one is there too.
mv "$OUT" "$WORK/run4.txt"
start_game
wait_question || fail "no question after SIGHUP"
press y
wait_for_line "^vorna.sav: resumed at move $moves\.$" 10 || fail "the game was not resumed after SIGHUP"
wait_for_line '^playgame$' 10 || fail "the resumed game did not start"
quit_by_keys "the game did not end after Escape and Y"
echo "PASS"
