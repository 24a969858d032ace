#!/bin/bash
# The manual pages render with man -l without a warning and hold the
# sections a player looks for.
set -u
status=0
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "FAIL: $page: $warnings"; status=1; }
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "SEE ALSO"; do
        grep -q "^$section\$" <<<"$text" || { echo "FAIL: $page has no $section"; status=1; }
    done
    case "$page" in
    */vorna.6*)
        for want in KEYS SETTINGS FILES ENVIRONMENT XDG_CONFIG_HOME board_size F12 vorna.sav; do
            grep -q "$want" <<<"$text" || { echo "FAIL: $page does not mention $want"; status=1; }
        done ;;
    esac
    [ $status -eq 0 ] && echo "ok: $page"
done
exit $status
