#!/bin/sh
# Fails when one of the programs given needs the screen or sound libraries
# (Allegro, DUMB and its Allegro binding, X11) when it starts.
#   links_no_screen_library.sh PROGRAM...
status=0
[ $# -gt 0 ] || { echo "no program given"; exit 2; }
for f in "$@"; do
    if ! needed=$(readelf -d "$f" 2>&1); then
        echo "$f: cannot be read: $needed"
        status=1
        continue
    fi
    libs=$(printf '%s\n' "$needed" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    if [ -z "$libs" ]; then
        echo "$f: names no library at all"
        status=1
        continue
    fi
    bad=$(printf '%s\n' "$libs" | grep -E '^lib(alleg|aldmb|dumb|X11)')
    if [ -n "$bad" ]; then
        echo "$f needs: $(echo $bad)"
        status=1
    fi
done
[ $status = 0 ] && echo "$# programs checked: none needs the screen or sound libraries"
exit $status
