#!/bin/bash
# Runs the real game in its unattended test mode under Xvfb on a 4x4 board
# with hands of 3: the three look-ahead players play 20 games per pairing,
# write ai_results.txt, and the program says "bye." and exits with 0.
set -u

. "$(dirname "$0")/lib.sh"
BIN=$VORNA_BIN
[ -x "$BIN" ] || fail "the game is not built ($BIN)"

# The game folder as a player has it, with a settings file for the test,
# on a private X server.
setup_game "ai_test = 1" "board_size = 4" "hand_size = 3"
start_x 1024x768
cd "$WORK" || exit 1
echo "stale results of an earlier run" > ai_results.txt

FAILS=0
fail() { echo "FAIL: $*"; FAILS=$((FAILS + 1)); }

timeout 300 "$BIN" > out.txt 2> err.txt
rc=$?
[ "$rc" = 0 ] || fail "exit code $rc"
[ "$(tail -n 1 out.txt)" = "bye." ] || fail "the last line on the console is '$(tail -n 1 out.txt)', not 'bye.'"
n=$(grep -c '^playgame$' out.txt)
[ "$n" = 60 ] || fail "$n games were played, not 60"
grep -q '^card #0:$' out.txt || fail "no search trace on the console"
grep -q 'do you want to play again' out.txt && fail "the play-again question was asked"

[ -f ai_results.txt ] || { fail "no ai_results.txt"; echo "$FAILS failure(s)"; exit 1; }
lines=$(wc -l < ai_results.txt)
[ "$lines" = 72 ] || fail "ai_results.txt has $lines lines, not 72"
grep -q stale ai_results.txt && fail "the old ai_results.txt was not replaced"

# Each block: the pairing, 20 score lines, and summaries that agree with them.
check_block() {  # index seat1 seat2
  local first=$(( $1 * 24 + 1 ))
  sed -n "${first},$((first + 23))p" ai_results.txt > block.txt
  [ "$(sed -n 1p block.txt)" = "$2 VS. $3" ] || fail "block $1 starts '$(sed -n 1p block.txt)'"
  local expected
  expected=$(awk -v n1="$2" -v n2="$3" '
    NR >= 2 && NR <= 21 {
      if (sprintf("  %3i %3i", $1, $2) != $0 || NF != 2) bad = bad " " NR
      if ($1 > $2) w1++; if ($2 > $1) w2++
      p1 += $1; p2 += $2
    }
    END {
      if (bad != "") { print "BAD LINES" bad; exit }
      s = p1 + p2
      printf "%s won %i%% scoring %i%% of the points.\n", n1, int(100 * w1 / 20), s ? int(100 * p1 / s) : 0
      printf "%s won %i%% scoring %i%% of the points.\n", n2, int(100 * w2 / 20), s ? int(100 * p2 / s) : 0
      printf "\n"
    }' block.txt)
  local got
  got=$(sed -n '22,24p' block.txt)
  [ "$got" = "$expected" ] || fail "block $1: summary
$got
expected
$expected"
}
check_block 0 Sparky Holes
check_block 1 Sparky Mega-X
check_block 2 Holes Mega-X

if [ "$FAILS" != 0 ]; then
  echo "--- ai_results.txt"; cat ai_results.txt
  echo "--- console (tail)"; tail -n 20 out.txt
  echo "--- stderr"; cat err.txt
  echo "$FAILS failure(s)"
  exit 1
fi
echo "PASS: test mode played 60 games, wrote ai_results.txt and said bye."
exit 0
