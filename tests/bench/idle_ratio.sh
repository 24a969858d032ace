#!/bin/bash
# Idle benchmark: the game waiting for a human's click against a window that
# does nothing (empty_window: the same window, timer, keyboard and mouse).
#
# Both run side by side, each on its own Xvfb, with the pointer resting in
# the window. Over the same stretch of time the CPU of each program and of
# each X server is read from /proc (the nanoseconds every thread of it ran,
# from schedstat), and the ratio game / empty window is printed per round and
# as the median of the rounds.
#
# Usage: tests/bench/idle_ratio.sh [build dir]   (default: ./build)
# Environment:
#   ROUNDS=5 SECS=10   rounds, and seconds measured in each
#   BOARD=6 PLAYERS=2 HAND=3   the game on show (all seats human)
#   SIZE=640x480   the size of both windows (and of their X servers)
#   VORNA_BIN, EMPTY_BIN   the programs (default: from the build dir; the
#                          game folder is the one VORNA_BIN is in)
#   GAME_ENV="VORNA_FULL_REDRAW=1"   extra environment for the game
#   PHASE=game   what of the game is measured: "game" (the first turn,
#                waiting for a click) or "intro" (the intro as it plays, from
#                two seconds in; its 37 seconds hold ROUNDS x SECS of at
#                most 30, e.g. ROUNDS=3 SECS=9)
set -u

BUILD=$(cd "${1:-build}" && pwd) || exit 2
VORNA_BIN=${VORNA_BIN:-$BUILD/game/vorna}
EMPTY_BIN=${EMPTY_BIN:-$BUILD/empty_window}
ROUNDS=${ROUNDS:-5}
SECS=${SECS:-10}
BOARD=${BOARD:-6}
PLAYERS=${PLAYERS:-2}
HAND=${HAND:-3}
SIZE=${SIZE:-640x480}
SIZE_W=${SIZE%x*} SIZE_H=${SIZE#*x}
GAME_ENV=${GAME_ENV:-}
PHASE=${PHASE:-game}
for b in "$VORNA_BIN" "$EMPTY_BIN"; do
    [ -x "$b" ] || { echo "no program $b (build it first)"; exit 2; }
done

WORK=$(mktemp -d /tmp/vorna_idle.XXXXXX)
PIDS=()
cleanup() {
    local p
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
    sleep 0.2
    for p in "${PIDS[@]}"; do kill -9 "$p" 2>/dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# start_x NAME: a private X server of SIZE; sets X_PID and X_DISPLAY.
start_x() {
    local fd="$WORK/$1.display"
    Xvfb -displayfd 3 -screen 0 ${SIZE}x24 -nolisten tcp 3>"$fd" >/dev/null 2>&1 &
    X_PID=$!
    PIDS+=("$X_PID")
    for _ in $(seq 100); do
        [ -s "$fd" ] && break
        sleep 0.05
    done
    [ -s "$fd" ] || { echo "Xvfb did not start"; exit 1; }
    X_DISPLAY=":$(head -n1 "$fd")"
}

# Nanoseconds process $1 has run so far, all its threads together.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'
}

# The game: its folder copied, all seats human, no sound or music.
cp -r "$(dirname "$VORNA_BIN")"/. "$WORK/game/"
rm -f "$WORK"/game/vorna*.bmp
{
    echo "[main]"
    echo "windowed = 1"
    echo "screen_w = $SIZE_W"
    echo "screen_h = $SIZE_H"
    echo "enable_music = 0"
    echo "enable_sound = 0"
    echo "board_size = $BOARD"
    echo "num_players = $PLAYERS"
    echo "hand_size = $HAND"
    for i in $(seq "$PLAYERS"); do echo "player${i}_ai = 0"; done
} >"$WORK/game/vorna.cfg"

start_x game
GAME_X=$X_PID GAME_DISPLAY=$X_DISPLAY
(cd "$WORK/game" && exec env DISPLAY="$GAME_DISPLAY" VORNA_SEED=4242 $GAME_ENV \
    "$VORNA_BIN" >"$WORK/game.out" 2>&1) &
GAME_PID=$!
PIDS+=("$GAME_PID")
disown "$GAME_PID"  # its end, when it is stopped, is no news

start_x empty
EMPTY_X=$X_PID EMPTY_DISPLAY=$X_DISPLAY
DISPLAY="$EMPTY_DISPLAY" "$EMPTY_BIN" "$SIZE_W" "$SIZE_H" >"$WORK/empty.out" 2>&1 &
EMPTY_PID=$!
PIDS+=("$EMPTY_PID")
disown "$EMPTY_PID"

# Through the intro and the set-up dialogs (Enter) to the first turn; or
# into the intro.
end=$((SECONDS + 60))
[ "$PHASE" = intro ] && end=0
while [ $end -gt 0 ] && ! grep -q '^playgame$' "$WORK/game.out"; do
    [ $SECONDS -lt $end ] || { echo "the game did not start"; cat "$WORK/game.out"; exit 1; }
    kill -0 "$GAME_PID" 2>/dev/null || { echo "the game ended"; cat "$WORK/game.out"; exit 1; }
    DISPLAY="$GAME_DISPLAY" xdotool key Return 2>/dev/null
    sleep 0.4
done
for _ in $(seq 100); do grep -q '^ready$' "$WORK/empty.out" && break; sleep 0.1; done
grep -q '^ready$' "$WORK/empty.out" || { echo "the empty window did not start"; exit 1; }

# The pointer rests over the board in both windows.
DISPLAY="$GAME_DISPLAY" xdotool mousemove 150 150
DISPLAY="$EMPTY_DISPLAY" xdotool mousemove 150 150
sleep 2

if [ "$PHASE" = intro ]; then
    echo "The intro against the empty window, ${SECS}s a round, $SIZE"
else
    echo "Idle for ${SECS}s a round, board ${BOARD}x${BOARD}, $PLAYERS players, hand $HAND, $SIZE${GAME_ENV:+, $GAME_ENV}"
fi
echo "% of one core:  game  empty  ratio   X(game)  X(empty)"
results=()
for r in $(seq "$ROUNDS"); do
    g0=$(cpu_ns $GAME_PID) e0=$(cpu_ns $EMPTY_PID) gx0=$(cpu_ns $GAME_X) ex0=$(cpu_ns $EMPTY_X)
    t0=$(date +%s%N)
    sleep "$SECS"
    g1=$(cpu_ns $GAME_PID) e1=$(cpu_ns $EMPTY_PID) gx1=$(cpu_ns $GAME_X) ex1=$(cpu_ns $EMPTY_X)
    t1=$(date +%s%N)
    kill -0 "$GAME_PID" 2>/dev/null || { echo "the game ended"; exit 1; }
    line=$(awk -v g=$((g1 - g0)) -v e=$((e1 - e0)) -v gx=$((gx1 - gx0)) -v ex=$((ex1 - ex0)) \
        -v t=$((t1 - t0)) 'BEGIN {
            printf "%.3f %.3f %.3f %.3f %.3f", 100*g/t, 100*e/t, (e > 0 ? g/e : 0), 100*gx/t, 100*ex/t }')
    results+=("$line")
    printf "round %-2s        %6.2f %6.2f %6.2f   %6.2f   %6.2f\n" "$r" $line
done
printf "%s\n" "${results[@]}" | awk -v phase="$PHASE" '
    { for (i = 1; i <= 5; i++) v[i, NR] = $i }
    END {
        n = NR
        for (i = 1; i <= 5; i++) {
            for (a = 1; a <= n; a++) s[a] = v[i, a]
            for (a = 1; a <= n; a++) for (b = a + 1; b <= n; b++) if (s[b] < s[a]) { t = s[a]; s[a] = s[b]; s[b] = t }
            m[i] = (n % 2) ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2
        }
        printf "median          %6.2f %6.2f %6.2f   %6.2f   %6.2f\n", m[1], m[2], m[3], m[4], m[5]
        if (phase == "intro") printf "intro ratio %.2f (goal: at most 1.50)\n", m[3]
        else printf "idle ratio %.2f (goal: at most 1.30)\n", m[3]
    }'
DISPLAY="$EMPTY_DISPLAY" xdotool key Escape 2>/dev/null
