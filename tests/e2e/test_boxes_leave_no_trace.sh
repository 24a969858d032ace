#!/bin/bash
# The yes/no box leaves nothing behind:
#  1. Escape while the season dialog is up asks to quit; after "no" the
#     dialog is there as it was, with nothing of the game drawn over it.
#     (The deal of seed 1 gives Alf a season card in his third slot.)
#  2. "no" to "resume the last game?" leaves no edge of that box beside the
#     Game Setup dialog that follows.
source "$(dirname "$0")/lib.sh"

setup_game "board_size = 4" "num_players = 2" "hand_size = 3" "seed = 1" \
    "player1_name = Alf" "player1_ai = 0" "player2_name = Bea" "player2_ai = 0"
start_x
start_game
accept_setup
wait_for_line '^playgame$' 10 || fail "no game"

# --- 1. The quit question over the season dialog.
xdotool mousemove 620 470
sleep 0.5
shoot 227 341
[ "${PIXELS[0]}" = "190 211 158" ] || fail "the seeded hand has no season card in slot 2 (${PIXELS[0]})"
click 202 316
xdotool mousemove 620 470
sleep 1
dialog_up || fail "no season dialog"
import -window root "$WORK/season.png"
press Escape
box_comes 30 || fail "Escape did not ask to quit over the dialog"
press n
sleep 1
import -window root "$WORK/season_after.png"
apart=$(compare -metric AE -fuzz 2% "$WORK/season.png" "$WORK/season_after.png" null: 2>&1 | cut -d' ' -f1)
[ "${apart%.*}" -le 100 ] ||
    { cp "$WORK/season_after.png" /tmp/vorna_e2e_season_after.png 2>/dev/null
      fail "after \"no\" the season dialog is not as it was ($apart pixels differ)"; }
press Return      # no change
log_grows 30 2 || true
grep -q '^> Alf forfits season change\.$' "$OUT" || fail "the season dialog did not go on after \"no\""

# A card on the board, and the game left: it is saved.
place_card 1 0
quit_by_keys "the game did not end on Escape and y"
[ -s "$WORK/vorna.sav" ] || fail "quitting did not save the game"

# --- 2. "no" to the resume question, then Game Setup.
start_game
wait_question || fail "no \"resume the last game?\" question"
press n
for _ in $(seq 50); do dialog_up && break; sleep 0.1; done
dialog_up || fail "no Game Setup after \"no\""
sleep 0.5
# The box stood from x 180 to 460 and y 190 to 290; the dialog is narrower.
shoot 181 240 182 250 460 240 459 270
for p in "${PIXELS[@]}"; do
    case "$p" in
        "163 35 255" | "104 17 219" | "255 255 255" | "160 160 160")
            import -window root /tmp/vorna_e2e_resume_no.png 2>/dev/null
            fail "an edge of the resume box stayed beside Game Setup (${PIXELS[*]})" ;;
    esac
done
quit_by_keys "the game did not end from Game Setup"
echo "PASS"
