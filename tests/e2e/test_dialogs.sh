#!/bin/bash
# Drives the game's dialogs through the dialog demo under Xvfb with xdotool:
# keyboard and mouse editing, write-back of every kind of field, the nested
# "Video/Sound Options" with Cancel and with a screen mode change, the idle
# callback (F12 screenshot), and that the screen under a dialog comes back.
set -u

DEMO=${DIALOGDEMO_BIN:-${VORNA_GAME_DIR:?VORNA_GAME_DIR not set}/../tools/dialogdemo/adime_dialogdemo}
if [ ! -x "$DEMO" ]; then
  echo "FAIL: the dialog demo is not built ($DEMO)"
  exit 1
fi

# A private X server and work folder; the demo runs as the "game" process
# so that the shared clean-up stops it.
. "$(dirname "$0")/lib.sh"
start_x 1024x768

FAILS=0
fail() { echo "FAIL [$SCENARIO]: $*"; FAILS=$((FAILS + 1)); }

# Holds keys for a few frames, as a player would.
k() {
  for key in "$@"; do
    xdotool keydown "$key"; sleep 0.06; xdotool keyup "$key"; sleep 0.04
  done
}
typeit() {
  local s=$1 i
  for ((i = 0; i < ${#s}; i++)); do k "${s:i:1}"; done
}
click_at() {  # window-relative x y
  xdotool mousemove --window "$WIN" "$1" "$2"; sleep 0.15
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.15
}
# Centre of the n-th "name=x,y,w,h" line of the output.
centre_of() {
  local line
  line=$(grep "^$1=" "$WORK/out.txt" | sed -n "${2:-1}p" | cut -d= -f2)
  IFS=, read -r x y w h <<<"$line"
  echo "$((x + w / 2)) $((y + h / 2))"
}
val() { grep "^$1=" "$WORK/out.txt" | tail -1 | cut -d= -f2-; }
expect() {  # name wanted
  local got
  got=$(val "$1")
  [ "$got" = "$2" ] || fail "$1 is '$got', expected '$2'"
}
count_lines() { grep -c "^$1=" "$WORK/out.txt"; }
wait_for_lines() {  # name count
  for _ in $(seq 100); do
    [ "$(count_lines "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  fail "timed out waiting for $2 '$1' lines"
  return 1
}

start() {
  SCENARIO="$*"
  : >"$WORK/out.txt"
  DIALOGDEMO_SHOT="$WORK/shot.bmp" "$DEMO" "$@" >"$WORK/out.txt" 2>"$WORK/err.txt" &
  GAME_PID=$!
  wait_for_lines button 1 || return 1
  WIN=$(xdotool search --name dialogdemo | head -1)
  xdotool windowfocus "$WIN" 2>/dev/null
  sleep 0.2
}
finish() {
  for _ in $(seq 100); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then
    fail "the dialog did not close"
    kill "$GAME_PID"
  fi
  wait "$GAME_PID" 2>/dev/null
  GAME_PID=""
  [ -n "$(val result)" ] || fail "no result (crash?): $(cat "$WORK/err.txt")"
}
running() { kill -0 "$GAME_PID" 2>/dev/null; }

# Player set-up: edit the name, pick a style with the arrows, F12, OK by mouse.
start player Ann 1 && {
  k BackSpace BackSpace BackSpace
  typeit Zed
  k Tab Down Down
  k F12
  sleep 0.3
  read -r bx by <<<"$(centre_of button)"
  click_at "$bx" "$by"
  finish
  expect name Zed
  expect style 3
  expect result 0
  expect restored 1
  if [ -f "$WORK/shot.bmp" ]; then
    # The shot shows the dialog in the game's colours (body BluishPurple).
    convert "$WORK/shot.bmp" -format %c histogram:info:- | grep -q "(104,17,219)" ||
      fail "F12 shot does not show the dialog"
  else
    fail "F12 during the dialog saved no screenshot"
  fi
}

# Game Setup: typing numbers (clamped), a list, the nested options with
# Cancel, then again with a change and OK, then Ctrl+O.
start setup 4 2 5 && {
  typeit 3
  k Tab Down Tab
  typeit 9
  k Tab Return
  wait_for_lines button 2
  k Down Tab space Escape
  sleep 0.3
  running || fail "Cancel in the options closed Game Setup too"
  k Return
  wait_for_lines button 4
  k Tab Tab
  typeit 1234
  k Tab Tab
  typeit 300
  k Return
  sleep 0.3
  running || fail "OK in the options closed Game Setup too"
  import -window "$WIN" "$WORK/setup.png" 2>/dev/null
  k ctrl+o
  finish
  expect players 3
  expect bs 3
  expect hand 6
  expect gmode 0
  expect windowed 1
  expect ai_wait 1234
  expect sfx 255
  expect options_result 0
  expect result 0
  expect restored 1
  n=$(val nested_callbacks)
  [ "${n:-0}" -gt 0 ] || fail "idle callback did not run inside the nested dialog"
}

# A screen mode change from inside the nested dialog: Game Setup is redrawn
# on the new screen and still works.
start setup && {
  k Tab Tab Tab Return
  wait_for_lines button 2
  k Down Return
  sleep 1
  running || fail "Game Setup closed after the mode change"
  geom=$(xdotool getwindowgeometry "$WIN" | grep Geometry | awk '{print $2}')
  [ "$geom" = "800x600" ] || fail "window is $geom after choosing 800x600"
  import -window "$WIN" "$WORK/mode.png" 2>/dev/null
  if [ -f "$WORK/mode.png" ]; then
    convert "$WORK/mode.png" -format %c histogram:info:- | grep -q "(104,17,219)" ||
      fail "Game Setup not redrawn after the mode change"
  fi
  k Tab Tab Tab Down ctrl+o
  finish
  expect gmode 1
  expect screen 800x600
  expect result 0
  expect bs 3
}

# The bet: the number is held to its range; Esc does not close a dialog that
# has its own button row.
start bet 10 && {
  k Escape
  sleep 0.3
  running || fail "Esc closed a dialog without cancel"
  typeit 25
  k Return
  finish
  expect stake 10
  expect result 0
}
start bet 0 && {
  k Up Up
  typeit 7
  k Return
  finish
  expect stake 0
}

# Season change by arrows and Ctrl+O.
start season && {
  k Down Down Down Down Down Up
  k ctrl+o
  finish
  expect season 3
}

# Element by mouse: click the fourth row ("fire"), then OK.
start element && {
  read -r lx ly <<<"$(grep '^first=' "$WORK/out.txt" | head -1 | cut -d= -f2 | awk -F, '{print $1 + 20, $2 + 2 + 3 * 13 + 6}')"
  click_at "$lx" "$ly"
  read -r bx by <<<"$(centre_of button)"
  click_at "$bx" "$by"
  finish
  expect element 4
}

# A cross menu with nothing to buy: an empty list still closes cleanly.
start wacha 0 && {
  k Down Return
  finish
  expect pick 0
  expect result 0
}

# A broken format is refused without opening anything.
SCENARIO=bad
"$DEMO" bad >"$WORK/out.txt" 2>"$WORK/err.txt"
expect result -2
expect value 7
grep -q "bad format" "$WORK/err.txt" || fail "no message for the broken format"

if [ "$FAILS" -ne 0 ]; then
  echo "$FAILS check(s) failed"
  exit 1
fi
echo "dialogs: all checks passed"
