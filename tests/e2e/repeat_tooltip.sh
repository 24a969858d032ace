#!/bin/bash
# Plays the tooltip steps of test_comforts.sh again and again, each time in
# a fresh game: the help screen, the pointer resting on the first hand card
# until its tooltip shows, then moved off the hand. Counts the runs where
# the tooltip stayed, and those where the grey face of the first card
# could pass for a tooltip to a check of one pixel.
# Not a test of its own (it takes minutes): run by hand with the variables
# of lib.sh set, `bash tests/e2e/repeat_tooltip.sh [runs]` (30 by default).
if [ "${1:-}" != "--once" ]; then
    runs=${1:-30} stayed=0 grey=0 other=0
    for n in $(seq "$runs"); do
        r=$(bash "$0" --once 2>&1 | grep -E '^(LEFT|STAYED|FAIL)' | head -n1)
        echo "run $n: $r"
        case "$r" in
            STAYED*) stayed=$((stayed + 1)) ;;
            LEFT*) ;;
            *) other=$((other + 1)) ;;
        esac
        # The screen of a failed run is kept under the run's number.
        [ -f /tmp/vorna_e2e_failure_repeat_tooltip.png ] &&
            mv /tmp/vorna_e2e_failure_repeat_tooltip.png "/tmp/vorna_tooltip_run$n.png" &&
            echo "    screen in /tmp/vorna_tooltip_run$n.png"
        case "$r" in *"grey face"*) grey=$((grey + 1)) ;; esac
    done
    echo "$runs runs: the tooltip stayed in $stayed, other failures $other;" \
        "a grey first card (a one-pixel check misreads it) in $grey"
    [ "$stayed" -eq 0 ] && [ "$other" -eq 0 ]
    exit
fi

source "$(dirname "$0")/lib.sh"
start_hotseat_game
press F1
sleep 0.5
press x
sleep 0.4
press x
sleep 0.4
tooltip_shows || fail "no tooltip over the hand card (${PIXELS[*]})"
tooltip_goes
gone=$?
shoot 124 309
face=""
[ "${PIXELS[0]}" = "160 160 160" ] && face=" (a grey face under it)"
[ $gone -ne 0 ] && {
    import -window root /tmp/vorna_e2e_failure_repeat_tooltip.png
    echo "STAYED$face at $(xdotool getmouselocation)"
    exit 1
}
echo "LEFT$face"
