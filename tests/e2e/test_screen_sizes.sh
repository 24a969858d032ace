#!/bin/bash
# The game screen fills windows of 640x480, 1920x1080 and 3840x2160 with 2
# and 6 players. The game tells the layout it works out on its standard
# output (VORNA_LAYOUT_TRACE); the screenshots must show the board's squares
# at the pitch it gives, and the squares and the status line's text must
# grow with the window (at 1920x1080 a 6-square board's squares at least
# 2.5 times their 640x480 size, a 12-square board's with six hands of 7 at
# least twice and as tall as the window allows; the text twice as high at
# 1920x1080, higher still at 3840x2160). VORNA_SHOTS=<folder> keeps the
# shots.
source "$(dirname "$0")/lib.sh"
export VORNA_LAYOUT_TRACE=1

# The pitch the board's squares repeat at on the shot, looked for near the
# pitch the game's layout gives: the shift in 0.6 to 1.4 times that pitch
# that changes fewest pixels of eight rows across the board's first
# squares a side (an empty square looks like the next one, a shift off the
# pitch cuts through their edges and pictures). Prints the shift and its
# share of pixels changed.
square_pitch() {
    local shot=$1 x=$2 y=$3 cell=$4 n=$5 rows="" i
    for i in 1 2 3 4 5 6 7 8; do rows="$rows $((y + (n * cell * i / 9)))"; done
    for r in $rows; do
        convert "$shot" -crop "$((n * cell))x1+${x}+${r}" +repage -depth 8 txt:- 2>/dev/null |
            awk -v R="$r" 'NR > 1 { split($1, a, ","); print R, a[1] + 0, $3 }'
    done | awk -v P="$cell" '
        { px[$1, $2] = $3; if (!($1 in seen)) { seen[$1] = 1; rows[++nr] = $1 } if ($2 + 1 > w) w = $2 + 1 }
        END {
            lo = int(P * 0.6); hi = int(P * 1.4); best = -1
            for (s = lo; s <= hi; s++) {
                diff = 0; n = 0
                for (i = 1; i <= nr; i++)
                    for (x = 0; x + s < w; x++) { n++; if (px[rows[i], x] != px[rows[i], x + s]) diff++ }
                if (best < 0 || diff / n < bestf) { best = s; bestf = diff / n }
            }
            printf "%d %.3f\n", best, bestf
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
    if [ -n "${VORNA_SHOTS:-}" ]; then cp "$WORK/$5.png" "$VORNA_SHOTS/"; fi
}

# The cells' pitch and the board's top left corner of the last layout the
# game told ("cells of N pixels, board at X,Y").
layout_of() {
    grep '^layout: ' "$OUT" | tail -n 1 | sed -n 's/.*cells of \([0-9]*\) pixels, board at \([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

declare -A pitch text
for size in 640x480 1920x1080 3840x2160; do
    start_x "$size"
    w=${size%x*} h=${size#*x}
    for shape in "2 6 3" "6 12 7"; do
        set -- $shape
        name="screen_${size}_$1"
        shoot_game "$size" "$1" "$2" "$3" "$name"
        read -r cell bx by <<< "$(layout_of)"
        [ -n "${cell:-}" ] || fail "the game told no layout at $size with $1 players"
        # The shot must show the squares at the layout's pitch: the best
        # shift near it is the pitch itself.
        read -r seen share <<< "$(square_pitch "$WORK/$name.png" "$bx" "$by" "$cell" "$2")"
        echo "$size, $1 players: squares of $cell pixels by the layout, repeating every $seen on the screen" \
            "($share of pixels off), status text $(text_rows "$WORK/$name.png" "$w" "$h") rows"
        [ $((seen - cell)) -ge -1 ] && [ $((seen - cell)) -le 1 ] ||
            fail "at $size with $1 players the layout gives squares of $cell pixels, the screen shows them every $seen"
        pitch[$size,$1]=$cell
        text[$size]=$(text_rows "$WORK/$name.png" "$w" "$h")
    done
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
done

[ $((2 * pitch[1920x1080,2])) -ge $((5 * pitch[640x480,2])) ] ||
    fail "a 6-square board's squares at 1920x1080 (${pitch[1920x1080,2]}) are not 2.5 times those at 640x480 (${pitch[640x480,2]})"
[ "${pitch[1920x1080,6]}" -ge $((2 * pitch[640x480,6])) ] ||
    fail "a 12-square board's squares at 1920x1080 (${pitch[1920x1080,6]}) are not twice those at 640x480 (${pitch[640x480,6]})"
# As large as the window allows: at 1920x1080 a 12-square board with six
# hands of 7 beside it takes the window's height, so does a 6-square board
# at 3840x2160.
[ "${pitch[1920x1080,6]}" -ge 78 ] || fail "a 12-square board's squares at 1920x1080 are ${pitch[1920x1080,6]} pixels"
[ "${pitch[3840x2160,2]}" -ge 300 ] || fail "a 6-square board's squares at 3840x2160 are ${pitch[3840x2160,2]} pixels"
[ "${text[1920x1080]}" -ge $((2 * text[640x480] - 2)) ] ||
    fail "the text at 1920x1080 (${text[1920x1080]} rows) is not about twice that at 640x480 (${text[640x480]})"
[ "${text[3840x2160]}" -gt "${text[1920x1080]}" ] || fail "the text does not grow past 1920x1080"
echo "PASS"
