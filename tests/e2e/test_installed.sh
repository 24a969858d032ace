#!/bin/bash
# The installed game: `cmake --install` into a temporary DESTDIR, run from
# an empty folder with a fresh HOME. The settings go to ~/.config/vorna, a
# game against a computer player left in the middle to ~/.local/state/vorna,
# and is resumed at the next start, also after the whole install was moved
# elsewhere; nothing is written beside the program, in its data or in the
# starting folder. Then the old files: a vorna.cfg beside the program is
# copied once, one in the starting folder keeps everything beside it.
source "$(dirname "$0")/lib.sh"
: "${VORNA_BUILD_DIR:?VORNA_BUILD_DIR is not set}"

DEST="$WORK/dest"
DESTDIR="$DEST" cmake --install "$VORNA_BUILD_DIR" --prefix /usr/local >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -n3 "$WORK/install.log")"
PREFIX="$DEST/usr/local"
[ -x "$PREFIX/bin/vorna" ] && [ -x "$PREFIX/bin/vorna-arena" ] || fail "the programs were not installed"
for f in vorna2.dat sounds.dat main.it wasted.it win.it lose.it; do
    [ -s "$PREFIX/share/vorna/$f" ] || fail "share/vorna/$f was not installed"
done

export HOME="$WORK/home"
unset XDG_CONFIG_HOME XDG_STATE_HOME XDG_DATA_HOME
mkdir -p "$HOME" "$WORK/start"
# The game is started from this empty folder (start_game runs it in $WORK).
run_from_start() {
    (cd "$WORK/start" && PATH="$WORK/bin:$PATH" exec "$VORNA_BIN" "$@" >"$OUT" 2>"$ERR") &
    GAME_PID=$!
}
# The stand-in for Allegro's message boxes (see lib.sh).
setup_game >/dev/null
rm -f "$WORK/vorna.cfg"
VORNA_BIN="$PREFIX/bin/vorna"
listing() { (cd "$1" && find . -printf '%p %s %T@\n' | sort); }
listing "$DEST" > "$WORK/install.before"

# First start: no settings anywhere. The set-up dialogs are accepted and
# the game is left at once.
start_x
run_from_start --windowed
accept_setup
quit_by_keys "the first game did not end"
CFG="$HOME/.config/vorna/vorna.cfg"
[ -s "$CFG" ] || fail "the settings were not written to ~/.config/vorna/vorna.cfg"

# The player edits the settings: a computer opponent on a small board.
cat > "$CFG" <<'EOF'
[main]
windowed = 1
screen_w = 640
screen_h = 480
ai_wait_timing = 20
enable_music = 0
enable_sound = 0
board_size = 4
num_players = 2
hand_size = 3
seed = 21
player1_name = Alf
player1_ai = 0
player2_name = Robo
player2_ai = 1
EOF
# A game of the first run left at its start may be offered: a new one.
run_from_start
wait_window || fail "no game window"
for _ in $(seq 60); do
    grep -q '^playgame$' "$OUT" && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during set-up"
    if yesno_box_up; then press n; else press Return; fi
    sleep 0.3
done
wait_for_line '^playgame$' 10 || fail "no game against the computer"
place_card 1 0
sleep 1
place_card 1 1
sleep 1
grep -q '^> Robo ' "$OUT" || fail "the computer player did not move"
import -window root "$WORK/installed_game.png" 2>/dev/null && cp "$WORK/installed_game.png" /tmp/vorna_installed_game.png
quit_by_keys "the game against the computer did not end"
SAV="$HOME/.local/state/vorna/vorna.sav"
[ -s "$SAV" ] || fail "the game was not saved in ~/.local/state/vorna ($(ls -R "$HOME"))"
grep -q "the game was saved" "$OUT" || fail "the save was not said"
head -n1 "$SAV" | grep -q '^vorna game record' || fail "the save is not a game record"

# The install moved as a whole: the data is still found, the game resumed.
mkdir -p "$WORK/moved"
mv "$DEST" "$WORK/moved/"
DEST="$WORK/moved/dest"
VORNA_BIN="$DEST/usr/local/bin/vorna"
run_from_start
for _ in $(seq 80); do
    yesno_box_up && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the moved game ended at the start"
    press Return
    sleep 0.2
done
yesno_box_up || fail "no \"resume the last game?\" question"
press y
wait_for_line 'resumed at move [0-9]+\.$' 10 || fail "the game was not resumed"
wait_for_line '^playgame$' 10 || fail "the resumed game did not start"
quit_by_keys "the resumed game did not end"
[ -s "$SAV" ] || fail "the resumed game was not saved again"

# Nothing written beside the program, in the data or in the starting folder.
listing "$DEST" > "$WORK/install.after"
diff "$WORK/install.before" "$WORK/install.after" >/dev/null ||
    fail "the install changed: $(diff "$WORK/install.before" "$WORK/install.after" | head -5 | tr '\n' ' ')"
[ -z "$(ls -A "$WORK/start")" ] || fail "files in the starting folder: $(ls -A "$WORK/start")"
unexpected=$(cd "$HOME" && find . -type f | grep -v -e '^./.config/vorna/vorna.cfg$' \
    -e '^./.local/state/vorna/' | head -5)
[ -z "$unexpected" ] || fail "files outside the XDG folders of the game: $unexpected"
echo "installed game: settings and save under XDG, resumed after the move"

# The old files, without a display: the folders are chosen before the
# window opens. A vorna.cfg beside the program is copied once.
kill "$XVFB_PID" 2>/dev/null
wait "$XVFB_PID" 2>/dev/null
XVFB_PID=""
BIN_DIR="$WORK/oldgame"
mkdir -p "$BIN_DIR"
cp "$VORNA_BIN" "$BIN_DIR/"
printf '[main]\nnum_players = 5\n' > "$BIN_DIR/vorna.cfg"
printf 'old save\n' > "$BIN_DIR/vorna.sav"
export HOME="$WORK/home2"
mkdir -p "$HOME"
headless_run() {
    (cd "$1" && env -u DISPLAY "$BIN_DIR/vorna" >"$OUT" 2>"$ERR")
}
headless_run "$WORK/start"
grep -q "^Copied vorna.cfg and vorna.sav from $BIN_DIR " "$OUT" || fail "no word of the copy: $(head -3 "$OUT")"
grep -q 'num_players = 5' "$HOME/.config/vorna/vorna.cfg" || fail "vorna.cfg was not copied"
[ "$(cat "$HOME/.local/state/vorna/vorna.sav")" = "old save" ] || fail "vorna.sav was not copied"
[ -s "$BIN_DIR/vorna.cfg" ] && [ -s "$BIN_DIR/vorna.sav" ] || fail "the old files were moved"
printf '[main]\nnum_players = 3\n' > "$HOME/.config/vorna/vorna.cfg"
rm "$HOME/.local/state/vorna/vorna.sav"
headless_run "$WORK/start"
grep -q '^Copied' "$OUT" && fail "the old files were copied a second time"
grep -q 'num_players = 3' "$HOME/.config/vorna/vorna.cfg" || fail "the settings were overwritten"
[ -e "$HOME/.local/state/vorna/vorna.sav" ] && fail "the old save came back"

# A vorna.cfg in the starting folder: the portable mode, nothing in HOME.
export HOME="$WORK/home3"
mkdir -p "$HOME" "$WORK/portable"
printf '[main]\n' > "$WORK/portable/vorna.cfg"
headless_run "$WORK/portable"
[ -z "$(ls -A "$HOME")" ] || fail "the portable mode wrote into HOME: $(cd "$HOME" && find . | head -3)"
grep -q '^Copied' "$OUT" && fail "the portable mode copied old files"

# A folder that cannot be made is said, and the run goes on.
export HOME="$WORK/home4"
printf 'not a folder' > "$HOME"
headless_run "$WORK/start"
grep -q "^The folder $HOME/.config/vorna cannot be used (.*); the settings will not be kept\.$" "$OUT" ||
    fail "no word of the settings folder that cannot be made: $(head -3 "$OUT")"
echo "old files copied once; portable mode kept; unusable folders said"
