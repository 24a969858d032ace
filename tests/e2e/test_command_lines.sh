#!/bin/bash
# The command lines of both programs, without a display: help and version on
# standard output with exit 0, a mistake in one line on standard error with
# exit 2.
source "$(dirname "$0")/lib.sh"
ARENA="$(dirname "$VORNA_BIN")/vorna-arena"

# program | arguments | exit code | stream with text | pattern of its first line | lines on stderr
while IFS='|' read -r prog args rc stream pattern errlines; do
    [ -n "$prog" ] || continue
    bin=$VORNA_BIN
    [ "$prog" = arena ] && bin=$ARENA
    # shellcheck disable=SC2086
    (cd "$WORK" && env -u DISPLAY HOME="$WORK/home" timeout 20 "$bin" $args >"$OUT" 2>"$ERR")
    got=$?
    what="$prog $args"
    [ "$got" -eq "$rc" ] || fail "$what: exit code $got, not $rc"
    file=$OUT
    [ "$stream" = err ] && file=$ERR
    head -n1 "$file" | grep -Eq -- "$pattern" || fail "$what: '$(head -n1 "$file")' does not match '$pattern'"
    [ "$(wc -l < "$ERR")" -eq "$errlines" ] || fail "$what: $(wc -l < "$ERR") lines on stderr"
    [ "$stream" = err ] && [ -s "$OUT" ] && fail "$what: a mistake wrote to stdout"
    echo "ok: $what -> $got"
done <<'TABLE'
vorna|--help|0|out|^usage: vorna |0
vorna|-h|0|out|^usage: vorna |0
vorna|--version|0|out|^vorna [0-9]+\.[0-9]+\.[0-9]+$|0
vorna|--windowed --version|0|out|^vorna [0-9]|0
vorna|--bogus|2|err|^vorna: unknown option '--bogus' \(see vorna --help\)$|1
vorna|extra|2|err|^vorna: unknown option 'extra'|1
vorna|--config|2|err|^vorna: --config needs a file name$|1
arena|--help|0|out|^usage: vorna-arena |0
arena|-h|0|out|^usage: vorna-arena |0
arena|--bogus|2|err|^vorna-arena: unknown option '--bogus' \(see vorna-arena --help\)$|1
arena|--games|2|err|^vorna-arena: --games needs a value|1
TABLE
# Help and version open no window and write no file.
[ -z "$(ls -A "$WORK/home" 2>/dev/null)" ] || fail "the help wrote into HOME"
