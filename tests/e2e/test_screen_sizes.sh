#!/bin/bash
# The game screen fills windows of 640x480, 1920x1080 and 3840x2160 with 2
# and 6 players: the board's squares and the status line's text are
# measured on screenshots and must grow with the window (at 1920x1080 a
# 6-square board's squares at least 2.5 times their 640x480 size, a
# 12-square board's with six hands of 7 at least twice; the text twice as
# high at 1920x1080, higher still at 3840x2160, where the squares' large
# flat pictures repeat at any shift and are not measured this way).
source "$(dirname "$0")/lib.sh"

# The pitch of the board's squares on row y of the shot: the smallest shift
# that repeats the row about as well as any over the board's first part (the
# empty squares all look alike); 0 when nothing repeats.
square_pitch() {
    local shot=$1 y=$2 w=$3
    convert "$shot" -crop "${w}x1+0+${y}" -depth 8 txt:- 2>/dev/null |
        awk -v W="$w" 'NR > 1 { split($1, a, ","); px[a[1] + 0] = $3 }
            END {
                from = int(W * 0.01); to = int(W * 0.30); best = 0
                for (s = 20; s < W / 4; s++) {
                    same = 0; n = 0
                    for (x = from; x < to; x++) { n++; if (px[x] == px[x + s]) same++ }
                    sim[s] = same / n
                    if (sim[s] > best) best = sim[s]
                }
                # The smallest shift about as good as the best (its
                # multiples repeat as well).
                if (best < 0.5) { print 0; exit }
                for (s = 20; s < W / 4; s++) if (sim[s] >= best - 0.03) { print s; exit }
            }'
}

# Rows of the status line (the black strip along the top, as far down as its
# left edge stays black) holding white text.
text_rows() {
    local shot=$1 w=$2 h=$3 strip
    strip=$(convert "$shot" -crop "1x$((h / 10))+0+0" -depth 8 txt:- 2>/dev/null |
        awk 'NR > 1 { if ($3 != "#000000") { split($1, a, ","); split(a[2], b, ":"); print b[1]; exit } }')
    convert "$shot" -crop "${w}x${strip:-$((h / 10))}+0+0" -fill black +opaque white -depth 8 txt:- 2>/dev/null |
        awk 'NR > 1 && /#FFFFFF/ { split($1, a, ","); split(a[2], b, ":"); rows[b[1]] = 1 }
             END { n = 0; for (r in rows) n++; print n }'
}

shoot_game() {  # size players board hand name
    setup_game "seed = 11" "board_size = $3" "num_players = $2" "hand_size = $4" \
        "player1_ai = 0" "player2_ai = 0" "player3_ai = 0" "player4_ai = 0" "player5_ai = 0" "player6_ai = 0"
    sed -i "s/^screen_w = .*/screen_w = ${1%x*}/;s/^screen_h = .*/screen_h = ${1#*x}/" "$WORK/vorna.cfg"
    start_game
    accept_setup 120
    xdotool mousemove 1 $((${1#*x} - 2))
    sleep 1.5
    import -window root "$WORK/$5.png" || fail "no screenshot at $1"
    kill "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
    [ -n "${VORNA_SHOTS:-}" ] && cp "$WORK/$5.png" "$VORNA_SHOTS/"
}

declare -A pitch text
for size in 640x480 1920x1080 3840x2160; do
    start_x "$size"
    w=${size%x*} h=${size#*x}
    for shape in "2 6 3" "6 12 7"; do
        set -- $shape
        name="screen_${size}_$1"
        shoot_game "$size" "$1" "$2" "$3" "$name"
        # The first board row lies below the status line, at about a tenth
        # of the board's height under its top.
        # Rows crossing cards repeat at a multiple of the pitch: the pitch
        # found on most rows is the squares'.
        best=$(for frac in 8 10 12 14; do square_pitch "$WORK/$name.png" $((h * frac / 100)) "$w"; echo; done |
            grep -v '^0*$' | sort -n | uniq -c | sort -k1,1nr -k2,2n | awk 'NR == 1 { print $2 }')
        best=${best:-0}
        pitch[$size,$1]=$best
        text[$size]=$(text_rows "$WORK/$name.png" "$w" "$h")
        echo "$size, $1 players: squares every $best pixels, status text ${text[$size]} rows"
        [ "$size" = 3840x2160 ] || [ "$best" -gt 0 ] || fail "no board squares found at $size with $1 players"
    done
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
done

[ $((2 * pitch[1920x1080,2])) -ge $((5 * pitch[640x480,2])) ] ||
    fail "a 6-square board's squares at 1920x1080 (${pitch[1920x1080,2]}) are not 2.5 times those at 640x480 (${pitch[640x480,2]})"
[ "${pitch[1920x1080,6]}" -ge $((2 * pitch[640x480,6])) ] ||
    fail "a 12-square board's squares at 1920x1080 (${pitch[1920x1080,6]}) are not twice those at 640x480 (${pitch[640x480,6]})"
[ "${text[1920x1080]}" -ge $((2 * text[640x480] - 2)) ] ||
    fail "the text at 1920x1080 (${text[1920x1080]} rows) is not about twice that at 640x480 (${text[640x480]})"
[ "${text[3840x2160]}" -gt "${text[1920x1080]}" ] || fail "the text does not grow past 1920x1080"
echo "PASS"
