# Shared helpers of the end-to-end tests: a private X server, a copy of the
# game folder with its own vorna.cfg, the game's stdout, mouse and keys.
# Sourced by the test_*.sh scripts; not a test itself.

set -u

: "${VORNA_GAME_DIR:?VORNA_GAME_DIR is not set}"
: "${VORNA_BIN:?VORNA_BIN is not set}"
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

WORK=$(mktemp -d /tmp/vorna_e2e.XXXXXX)
XVFB_PID=""
GAME_PID=""
GAME_RC=""
OUT="$WORK/stdout.txt"
ERR="$WORK/stderr.txt"

fail() {
    echo "FAIL: $*"
    echo "---- game stdout (last 40 lines)"
    tail -n 40 "$OUT" 2>/dev/null
    echo "---- game stderr"
    cat "$ERR" 2>/dev/null
    if [ -n "${DISPLAY:-}" ] && [ -n "$XVFB_PID" ]; then
        import -window root "$WORK/failure.png" 2>/dev/null &&
            cp "$WORK/failure.png" "/tmp/vorna_e2e_failure_$(basename "$0" .sh).png" &&
            echo "screen saved in /tmp/vorna_e2e_failure_$(basename "$0" .sh).png"
    fi
    exit 1
}

cleanup() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill "$GAME_PID" 2>/dev/null
        sleep 0.2
        kill -9 "$GAME_PID" 2>/dev/null
    fi
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Copies the game folder and writes vorna.cfg from the lines given (a
# [main] header and a small window are put in front).
setup_game() {
    cp -r "$VORNA_GAME_DIR"/. "$WORK/"
    rm -f "$WORK"/vorna.cfg "$WORK"/vorna*.bmp "$WORK"/vorna.sav
    # The copy is run, so the game finds no data but the copy's.
    [ -x "$WORK/$(basename "$VORNA_BIN")" ] && VORNA_BIN="$WORK/$(basename "$VORNA_BIN")"
    {
        echo "[main]"
        echo "windowed = 1"
        echo "screen_w = 640"
        echo "screen_h = 480"
        echo "ai_wait_timing = 20"
        echo "enable_music = 0"
        echo "enable_sound = 0"
        for line in "$@"; do echo "$line"; done
    } > "$WORK/vorna.cfg"
    # Allegro shows its message box with xmessage, which would wait for a
    # click: this stand-in records the message and reports it as shown.
    mkdir -p "$WORK/bin"
    cat > "$WORK/bin/xmessage" <<'XM'
#!/bin/sh
for a in "$@"; do last="$a"; done
printf '%s' "$last" >> "$XMESSAGE_LOG"
exit 101
XM
    chmod +x "$WORK/bin/xmessage"
    export XMESSAGE_LOG="$WORK/messages.txt"
    : > "$XMESSAGE_LOG"
}

# Starts a private X server on a free display number; the screen is 640x480
# unless a size is given. It does not reset when its last client goes, so a
# game started again at once finds it ready.
start_x() {
    local fdfile="$WORK/display" size=${1:-640x480}
    # A server started before wrote its number here: a new one must not be
    # taken for it before it has written its own.
    rm -f "$fdfile"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 400); do
        [ -s "$fdfile" ] && break
        sleep 0.05
    done
    [ -s "$fdfile" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$fdfile")"
}

start_game() {
    (cd "$WORK" && PATH="$WORK/bin:$PATH" exec "$VORNA_BIN" >"$OUT" 2>"$ERR") &
    GAME_PID=$!
}

# Waits up to $2 seconds (default 20) for a stdout line matching the
# extended regular expression $1.
wait_for_line() {
    local pattern=$1 limit=${2:-20}
    local end=$((SECONDS + limit))
    while [ $SECONDS -lt $end ]; do
        grep -Eq -- "$pattern" "$OUT" 2>/dev/null && return 0
        kill -0 "$GAME_PID" 2>/dev/null || { grep -Eq -- "$pattern" "$OUT" && return 0; return 1; }
        sleep 0.1
    done
    return 1
}

# Waits up to $1 seconds for the game to end; its exit code goes to GAME_RC.
wait_exit() {
    local limit=${1:-20}
    local end=$((SECONDS + limit))
    while kill -0 "$GAME_PID" 2>/dev/null; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.1
    done
    wait "$GAME_PID"
    GAME_RC=$?
    GAME_PID=""
    return 0
}

# Game windows are found by their title.
game_window() {
    xdotool search --name '^Vorna$' 2>/dev/null | head -n1
}

# The game window's size, as "640x480".
window_size() {
    xdotool getwindowgeometry "$(game_window)" | awk '/Geometry:/ {print $2}'
}

wait_window() {
    for _ in $(seq 200); do
        [ -n "$(game_window)" ] && return 0
        sleep 0.05
    done
    return 1
}

# The game polls the mouse once a frame: a click is held for a few frames.
click() {
    xdotool mousemove "$1" "$2" sleep 0.03 mousedown 1 sleep 0.1 mouseup 1
}

# A key held for a few frames (the game reads the key state).
press() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep 0.05
}

log_count() {
    grep -c '^> ' "$OUT" 2>/dev/null || true
}

# Waits for the game to end (15 s); it must exit with 0 after saying "bye.".
# $1 is the failure when it does not end.
end_with_bye() {
    wait_exit 15 || fail "$1"
    [ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC"
    [ "$(tail -n1 "$OUT")" = "bye." ] || fail "the run did not end with bye."
}

# Escape asks to quit and Y says yes; then as end_with_bye.
quit_by_keys() {
    press Escape
    sleep 0.3
    press y
    end_with_bye "$1"
}

# Waits up to $1 tenths of a second for the yes/no box (a spinning wheel
# or a gamble of a computer player plays out before it comes).
box_comes() {
    for _ in $(seq "$1"); do
        yesno_box_up && return 0
        sleep 0.1
    done
    return 1
}

# Waits for the "resume the last game?" question, pressing Return through
# the intro that comes before it.
wait_question() {
    for _ in $(seq 80); do
        yesno_box_up && return 0
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        press Return
        sleep 0.2
    done
    return 1
}

# Escape during a game of computer players; Y once the question is up.
quit_computer_game() {
    press Escape
    box_comes 150 || fail "Escape did not bring the quit question"
    press y
    end_with_bye "$1"
}

# The grey yes/no box is up: its face at (x, y), by default where it stands
# on a 640x480 screen.
yesno_box_up() {
    shoot "${1:-240}" "${2:-270}"
    [ "${PIXELS[0]}" = "160 160 160" ]
}

# The results panel is up at the end of a game of $1 players (default 2)
# on a 640x480 screen: its purple title strip and bluish body.
results_up() {
    local n=${1:-2} h y0
    h=$((78 + 18 * n))
    y0=$((240 - h / 2))
    shoot 155 $((y0 + 2)) 155 $((y0 + 30))
    [ "${PIXELS[0]}" = "163 35 255" ] && [ "${PIXELS[1]}" = "104 17 219" ]
}

# The tooltip of the hand card pointed at from (110, 330) on a 640x480
# screen is up: a grey box from (122, 307) with a black frame, wider than
# two cards. A grey card face alone (the wind's is the tooltip's grey) has
# no black line across three cards above grey.
tooltip_up() {
    shoot 122 307 150 307 200 307 124 309 150 309 200 309
    [ "${PIXELS[*]}" = "0 0 0 0 0 0 0 0 0 160 160 160 160 160 160 160 160 160" ]
}

# The pointer rests on player 1's first hand card until its tooltip shows
# (up to about 3 s on a busy machine); fails if it does not.
tooltip_shows() {
    xdotool mousemove 110 330
    sleep 1
    for _ in $(seq 20); do
        tooltip_up && return 0
        sleep 0.1
    done
    tooltip_up
}

# The pointer leaves the hand; the tooltip is gone at the next frame (a
# busy machine may take a moment to show it). Fails if it stays.
tooltip_goes() {
    xdotool mousemove 620 470
    for _ in $(seq 20); do
        sleep 0.1
        tooltip_up || return 0
    done
    return 1
}

# Waits for the results panel of a game of $1 players and closes it with a
# key; the play-again question comes next.
close_results() {
    for _ in $(seq 50); do
        results_up "${1:-2}" && break
        sleep 0.1
    done
    results_up "${1:-2}" || fail "no results panel at the end of the game"
    press Return
    sleep 0.3
}

# The fill colours of the action cards, as shoot reads them: a hand card of
# such a colour is played by clicking it, not placed on the board.
is_action_colour() {
    case "$1" in
        "104 17 219" | "237 30 30" | "163 35 255" | "190 211 158" | "30 237 51") return 0 ;;
    esac
    return 1
}

# Selects a board card in the first player's hand. An action card in the way
# is played by clicking it, which deals a fresh card (a season change asks
# for the season: Return takes the first). Sets `selected` to the slot, or
# to "" when none came within ten tries; $1 is the pause after such a play.
select_board_card() {
    local settle=${1:-0.5} s
    selected=""
    for _ in $(seq 10); do
        xdotool mousemove 620 470
        sleep 0.2
        shoot 135 341 181 341 227 341
        for s in 0 1 2; do
            is_action_colour "${PIXELS[$s]}" || { selected=$s; return 0; }
        done
        click 110 316
        sleep "$settle"
        press Return
    done
}

# A dialog is up: its purple title bar crosses the screen's middle column.
dialog_up() {
    convert x:root -crop "1x$(window_size | cut -dx -f2)+$(($(window_size | cut -dx -f1) / 2))+0" \
        +repage -depth 8 txt:- 2>/dev/null | grep -q '(163,35,255)'
}

# Accepts the set-up dialogs (Game Setup, then one per player) with Enter
# until the first game starts. The first Enter cuts the intro short; after
# that Enter is pressed only while a dialog is up, so that none reaches
# the game (where Enter plays). $1: how many seconds that may take (30; a
# large screen is slow to read for the dialogs' colour).
accept_setup() {
    wait_window || fail "no game window"
    local end=$((SECONDS + ${1:-30})) seen=0
    while ! grep -q '^playgame$' "$OUT"; do
        [ $SECONDS -lt $end ] || fail "the set-up dialogs did not lead to a game"
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during set-up"
        if dialog_up; then
            seen=1
            press Return
        elif [ $seen = 0 ]; then
            press Return
        fi
        sleep 0.3
    done
}

# Two humans, Alf and Bea, at a 4x4 board with hands of 3: the game started
# and its set-up dialogs accepted.
start_hotseat_game() {
    setup_game "board_size = 4" "num_players = 2" "hand_size = 3" \
        "player1_name = Alf" "player1_ai = 0" "player2_name = Bea" "player2_ai = 0"
    start_x
    start_game
    accept_setup
}

# Colours of screen pixels, read as a player sees them: shoot x1 y1 x2 y2 ...
# fills PIXELS with one "r g b" entry per point, in order.
shoot() {
    local fmt="" x y
    while [ $# -ge 2 ]; do
        x=$1 y=$2
        shift 2
        fmt+="%[fx:int(255*p{$x,$y}.r+.5)] %[fx:int(255*p{$x,$y}.g+.5)] %[fx:int(255*p{$x,$y}.b+.5)]\n"
    done
    mapfile -t PIXELS < <(convert x:root -format "$fmt" info: 2>/dev/null)
}

# ---------------------------------------------------------------------------
# Two humans on a 4x4 board at 640x480 with 40x40 pictures: cell pitch 46,
# board from (20, 20), hand rows at y = 296 (player 1) and 342 (player 2),
# cards from x = 90.
PITCH=46
ROW_TOP=(0 296 342)
EMPTY="64 64 64"

# Whose turn it is, from the log: placements pass the turn, skip and
# reverse change the stride.
current_player() {
    local cur=1 dir=1 line
    while IFS= read -r line; do
        case "$line" in
            *" plays a skip.") [ $dir -eq 1 ] || [ $dir -eq -1 ] && dir=$((dir * 2)) ;;
            *" plays a reverse.") dir=$((-dir)) ;;
            *" places a "*)
                cur=$((cur + dir))
                while [ $cur -gt 2 ]; do cur=$((cur - 2)); done
                while [ $cur -le 0 ]; do cur=$((cur + 2)); done
                [ $dir -eq 2 ] || [ $dir -eq -2 ] && dir=$((dir / 2))
                ;;
        esac
    done < <(grep '^> ' "$OUT")
    echo $cur
}

# Waits up to $1 tenths of a second for the log to grow past $2 lines.
log_grows() {
    for _ in $(seq "$1"); do
        [ "$(log_count)" -gt "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

# Clicks at (x, y) and waits for the move to show in the log; a dialog that
# opened (wild element, season, the cross card's options) is accepted with
# Enter.
play_click() {
    local n
    n=$(log_count)
    click "$1" "$2"
    xdotool mousemove 620 470
    log_grows 6 "$n" && return 0
    press Return
    log_grows 20 "$n"
}

# The fill colours of player $1's $2 hand cards and of the sixteen squares,
# into PIXELS (hand first), at a corner pixel of each cell that nothing
# else covers.
shoot_hand_and_board() {
    local row=${ROW_TOP[$1]} points=() s i j
    for s in $(seq 0 $(($2 - 1))); do points+=($((90 + s * PITCH + 45)) $((row + 45))); done
    for j in 0 1 2 3; do
        for i in 0 1 2 3; do points+=($((20 + i * PITCH + 45)) $((20 + j * PITCH + 45))); done
    done
    shoot "${points[@]}"
}

# Waits up to $4 tenths of a second for the pixel at ($1, $2) to show
# another colour than $3 (a frame drawn after the last move).
shown_otherwise() {
    for _ in $(seq "$4"); do
        shoot "$1" "$2"
        [ "${PIXELS[0]}" != "$3" ] && return 0
        sleep 0.1
    done
    return 1
}

# Plays the game on to its result: an action card in the mover's hand is
# clicked, otherwise the selected card goes on the first empty square.
# $1 is the hand size. Sets PLACEMENTS and ACTIONS.
play_hotseat_to_end() {
    local hand=$1 end=$((SECONDS + 300)) cp row s k i j action_slot target was
    PLACEMENTS=0
    ACTIONS=0
    while ! grep -Eq '^(.* wins!|tied game\.)$' "$OUT"; do
        [ $SECONDS -lt $end ] || fail "the game did not end in time"
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the board was full"
        cp=$(current_player)
        row=${ROW_TOP[$cp]}
        sleep 0.05
        shoot_hand_and_board "$cp" "$hand"

        action_slot=-1
        for s in $(seq 0 $((hand - 1))); do
            if is_action_colour "${PIXELS[$s]}"; then
                action_slot=$s
                break
            fi
        done
        if [ $action_slot -ge 0 ]; then
            was=${PIXELS[$action_slot]}
            play_click $((90 + action_slot * PITCH + 20)) $((row + 20)) ||
                fail "clicking the action card in slot $action_slot of player $cp did nothing"
            grep '^> ' "$OUT" | tail -n1 |
                grep -Eq ' plays a | changes the season | forfits | from the cross\.$' ||
                fail "an action card click gave an unexpected log line"
            ACTIONS=$((ACTIONS + 1))
            # The next look at the hand must see the card dealt in its place,
            # not a frame from before (the new card may look the same: the
            # wait is short).
            shown_otherwise $((90 + action_slot * PITCH + 45)) $((row + 45)) "$was" 15
            continue
        fi

        # Otherwise the selected card is a board card (the first card at the
        # start of a turn, or the fresh card dealt for an action card played).
        target=-1
        for k in $(seq 0 15); do
            if [ "${PIXELS[$((hand + k))]}" = "$EMPTY" ]; then
                target=$k
                break
            fi
        done
        if [ $target -lt 0 ]; then  # full: the result line is due
            sleep 0.2
            continue
        fi
        i=$((target % 4)) j=$((target / 4))
        play_click $((20 + i * PITCH + 23)) $((20 + j * PITCH + 23)) ||
            fail "placing a card of player $cp on the empty square [$i,$j] did nothing"
        grep '^> ' "$OUT" | tail -n1 | grep -q " at \[$i,$j\]\.$" ||
            fail "the placement was logged at another square than [$i,$j]"
        PLACEMENTS=$((PLACEMENTS + 1))
        # The square is shown taken before the board is looked at again
        # (a reaction may have emptied it at once: the wait is short).
        shown_otherwise $((20 + i * PITCH + 45)) $((20 + j * PITCH + 45)) "$EMPTY" 6
    done
}

# Selects a board card (not an action card) of player $1, playing action
# cards out of the way if the hand holds nothing else, and places it on an
# empty square of column $2 (the board starts with some cards on it).
# Fails if the column is full or no placement shows in the log.
place_card() {
    local p=$1 i=$2 row=$((296 + ($1 - 1) * 46)) s n k j slot="" pts=()
    for _ in $(seq 8); do
        xdotool mousemove 620 470
        sleep 0.15
        shoot 135 $((row + 45)) 181 $((row + 45)) 227 $((row + 45))
        for s in 0 1 2; do
            is_action_colour "${PIXELS[$s]}" || { slot=$s; break; }
        done
        [ -n "$slot" ] && break
        click 110 $((row + 20))   # play the action card in slot 0
        sleep 0.6
        press Return              # a season change asks which season
        sleep 0.3
    done
    [ -n "$slot" ] || fail "player $p holds no board card"
    for j in 0 1 2 3; do pts+=($((20 + i * 46 + 45)) $((20 + j * 46 + 45))); done
    shoot "${pts[@]}"
    for j in 0 1 2 3 full; do [ "${PIXELS[$j]:-}" = "64 64 64" ] && break; done
    [ "$j" != full ] || fail "column $i has no empty square"
    click $((90 + slot * 46 + 20)) $((row + 20))
    sleep 0.2
    n=$(log_count)
    click $((20 + i * 46 + 23)) $((20 + j * 46 + 23))
    xdotool mousemove 620 470
    for k in $(seq 40); do
        [ "$(log_count)" -gt "$n" ] && return 0
        [ "$k" -eq 8 ] && press Return  # a wild card asks for its element
        sleep 0.1
    done
    fail "player $p's card did not go onto [$i,$j]"
}

# Points ALSA's default output at a raw file ($1) for the game, through a
# private HOME with an .asoundrc, and fixes Allegro's output format: 16-bit
# unsigned stereo at 44100 Hz (as sox reads it: see raw_stats).
alsa_file_sink() {
    mkdir -p "$WORK/home"
    cat > "$WORK/home/.asoundrc" <<ASND
pcm.!default {
    type file
    slave.pcm "null"
    file "$1"
    format "raw"
}
ASND
    printf '[sound]\nsound_freq = 44100\nsound_bits = 16\nsound_stereo = 1\n' >> "$WORK/vorna.cfg"
    export HOME="$WORK/home"
}

# Size of the captured stream in bytes (0 before it exists).
stream_size() {
    stat -c %s "$1" 2>/dev/null || echo 0
}

# sox statistics of bytes $2 to $3 of raw stream $1 (channel $4: 1 left,
# 2 right, both when not given), one "name value" a line:
# "rms" (overall), "rmspk" (loudest 50 ms window) and "peak", all linear.
raw_stats() {
    local f=$1 from=$(($2 / 4)) to=$(($3 / 4)) remix=()
    [ $# -ge 4 ] && remix=(remix "$4")
    sox -t raw -r 44100 -e unsigned -b 16 -c 2 "$f" -n trim "${from}s" "$((to - from))s" \
        "${remix[@]}" stats -w 0.05 2>&1 |
        awk 'function lin(db) { return db ~ /inf/ ? 0 : 10^(db/20) }
             /^RMS lev dB/ {print "rms", lin($4)} /^RMS Pk dB/ {print "rmspk", lin($4)}
             /^Pk lev dB/ {print "peak", lin($4)}'
}

# One value of raw_stats: stat_of NAME STATS...
stat_of() {
    local name=$1
    shift
    raw_stats "$@" | awk -v n="$name" '$1 == n {print $2}'
}

# Waits until the computer player has moved and it is the human's (seat
# 1's) turn, or the game is over.
wait_human_turn() {
    local end=$((SECONDS + 15)) n
    while [ $SECONDS -lt $end ]; do
        grep -Eq '^(.* wins!|tied game\.)$' "$OUT" && return 0
        n=$(log_count)
        sleep 0.4
        [ "$(log_count)" = "$n" ] && [ "$(current_player)" = 1 ] && return 0
    done
    return 1
}

# The human's (seat 1's) move with the card in slot $1, and the computer's
# reply.
human_and_reply() {
    place_card 1 "$1"
    wait_human_turn || fail "the computer player did not reply"
}
