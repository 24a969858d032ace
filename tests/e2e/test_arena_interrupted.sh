#!/bin/bash
# vorna-arena stopped in the middle of a long run: by SIGTERM (a kill) or
# SIGINT to its process group (Ctrl+C in the terminal). The finished games
# stay in the CSV file, their summary is printed, the exit code is 143 or
# 130, and no worker is left. A second Ctrl+C stops at once. An existing
# CSV file is untouched by a run that fails to start.
source "$(dirname "$0")/lib.sh"
ARENA="$VORNA_GAME_DIR/vorna-arena"
cd "$WORK" || fail "no work folder"

# Starts a long run in a process group of its own (as a shell's job).
start_run() {
    echo "seed,the results of an earlier run" > games.csv
    setsid "$ARENA" --players Master,Holes --games 1000000 --board 8 --jobs 2 --csv games.csv \
        > run.out 2> run.err &
    RUN=$!
    # Let a few games finish: the header and four rows.
    for _ in $(seq 300); do
        [ "$(cat games.csv.*.tmp 2>/dev/null | wc -l)" -ge 5 ] && break
        sleep 0.1
    done
    [ "$(cat games.csv.*.tmp 2>/dev/null | wc -l)" -ge 5 ] || fail "no games finished"
    WORKERS=$(pgrep -P "$RUN" | tr '\n' ' ')
    [ -n "$WORKERS" ] || fail "no workers"
}

# Waits for the run to end (15 s); its exit code in RC.
wait_run() {
    local end=$((SECONDS + 15))
    while kill -0 "$RUN" 2>/dev/null; do
        [ $SECONDS -lt $end ] || { kill -9 -- -"$RUN"; fail "$1: the arena did not stop"; }
        sleep 0.1
    done
    wait "$RUN"
    RC=$?
}

# What a stopped run must leave: its rows, its summary, no worker.
check_kept() {
    local how=$1 code=$2 name=$3
    [ "$RC" = "$code" ] || fail "$how: exit code $RC, not $code"
    for w in $WORKERS; do
        kill -0 "$w" 2>/dev/null && fail "$how: worker $w outlived the arena"
    done
    pgrep -g "$RUN" > /dev/null && fail "$how: a process of the run is left"
    ls games.csv.*.tmp 2>/dev/null && fail "$how: the temporary file was left"
    head -n1 games.csv | grep -qx 'seed,seats,totals,winner,moves,think_ms' || fail "$how: the CSV has no header"
    rows=$(($(wc -l < games.csv) - 1))
    [ "$rows" -ge 4 ] || fail "$how: $rows rows kept"
    grep -vq '^[0-9]*,[A-Za-z-]*;[A-Za-z-]*,[0-9]*;[0-9]*,[A-Za-z-]*,[0-9]*,[0-9.]*$' <(tail -n +2 games.csv) &&
        fail "$how: a row is cut or wrong: $(grep -v '^[0-9]*,[A-Za-z-]*;' games.csv | head -2)"
    echo "$how: exit $RC, $rows rows kept"
    if [ -n "$name" ]; then
        grep -q "stopped by $name after [0-9]* finished games" run.err || fail "$how: not said: $(cat run.err)"
        # The summary counts the games of the rows.
        grep -q "^$rows of 1000000 games of 2 players" run.out || fail "$how: no summary of $rows games: $(cat run.out)"
        grep -q '^Master ' run.out || fail "$how: no table"
    fi
}

start_run
kill -TERM "$RUN"
wait_run SIGTERM
check_kept SIGTERM 143 SIGTERM

start_run
kill -INT -- -"$RUN"   # Ctrl+C reaches the whole group
wait_run SIGINT
check_kept "Ctrl+C" 130 SIGINT

# Twice, the second before the first has been dealt with: at once.
start_run
kill -INT -- -"$RUN"
kill -INT -- -"$RUN"
wait_run "Ctrl+C twice"
check_kept "Ctrl+C twice" 130 ""

# A run that fails to start leaves an existing file as it was.
echo "seed,precious" > kept.csv
"$ARENA" --players Master,Nobody --games 10 --csv kept.csv 2> bad.err && fail "a bad kind was taken"
"$ARENA" --players Master,Holes --seed 4294967295 --games 2 --csv kept.csv 2>> bad.err && fail "a seed past the last was taken"
[ "$(cat kept.csv)" = "seed,precious" ] || fail "a run that did not start changed the CSV file"
ls kept.csv.* 2>/dev/null && fail "a run that did not start left a file"

# A pipe in the CSV file's place is refused, not waited on.
mkfifo pipe.csv
timeout 10 "$ARENA" --players Master,Holes --games 2 --csv pipe.csv 2> pipe.err
rc=$?
[ $rc = 2 ] || fail "a pipe as the CSV file: exit $rc ($(cat pipe.err))"
grep -q "pipe" pipe.err || fail "a pipe as the CSV file was not named: $(cat pipe.err)"
echo "PASS"
