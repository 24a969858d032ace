// The cross card's spin and games of chance, played out step by step.
#include <stdio.h>

#include "chance_show.h"
#include "cross.h"

// Plays finished reports back as screen steps; the results are already settled in them, and
// nothing is drawn by lot here. All output goes through the stage's function pointers, and a
// status text is followed by a frame that shows it. play_double leaves its last word standing,
// while play_chance_result replaces the line and clears it.
void play_spin(const chance_stage& st, const spin_report& r, int quick)
{
    st.wheel_open();
    double ang = r.start_angle, last = ang;
    for (int i = 0; i < r.steps && i < SPIN_MAX_STEPS; i++) {
        st.wheel_needle(ang, 1);
        st.frame();
        if (!quick) st.rest_quiet(r.first_pause + i);
        st.status(spinner_list[r.rows[i] % SPINNER_ROWS].s);
        // The needle must be erased at the angle it was drawn at, before ang moves on.
        st.wheel_needle(ang, 0);
        last = ang;
        ang += 0.3;
    }
    // ang is already one step past the last needle shown, so last is used.
    st.wheel_needle(last, 1);
    char text[40];
    snprintf(text, sizeof text, "[%s]", spinner_list[(unsigned)r.outcome % SPINNER_ROWS].s);
    st.status(text);
    st.frame();
    st.rest_quiet(1200);
    st.status("");
    st.wheel_close();
}

void play_gamble(const chance_stage& st, const gamble_report& r)
{
    char text[40];
    for (int i = 1; i <= GAMBLE_DRAWS; i++) {
        st.rest(5 * i);
        snprintf(text, sizeof text, "you get :  $%i", r.draws[i - 1]);
        st.status(text);
        st.frame();
    }
    snprintf(text, sizeof text, "[you get :  $%i]", r.prize);
    st.status(text);
    st.frame();
    st.rest(500);
    st.status("");
}

void play_double(const chance_stage& st, const double_report& r)
{
    if (r.stake == 0) {
        if (r.human) {
            st.status("You big wimp!");
            st.frame();
        }
        return;
    }
    int win = 0;
    for (int i = 1; i <= r.flips; i++) {
        st.rest(5 * i);
        // The parity of flips decides the word: 5 flips end on "win", 4 on "lose".
        win = !win;
        st.status(win ? "win" : "lose");
        st.frame();
    }
    st.status(win ? "[win]" : "[lose]");
    st.frame();
    st.rest(500);
}

void play_chance_result(const chance_stage& st, const char* line)
{
    st.status(line);
    st.frame();
    st.rest(500);
    st.status("");
}
