// The unattended test: the three look-ahead players play each other, two by
// two, and the results go to ai_results.txt and the screen.
#include <allegro.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "albgi.h"
#include "aitest.h"
#include "front.h"
#include "paths.h"
#include "screen.h"
#include "vorna_ai.h"

int ai_share(int part, int a, int b)
{
    int sum = a + b;
    if (sum == 0) return 0;
    return 100 * part / sum;
}

void ai_results_header(FILE* f, const char* name1, const char* name2)
{
    fprintf(f, "%s VS. %s\n", name1, name2);
}

void ai_results_game(FILE* f, int s1, int s2)
{
    fprintf(f, "  %3i %3i\n", s1, s2);
}

void ai_results_summary(FILE* f, const char* name1, const char* name2, int wins1, int wins2,
                        int points1, int points2, int games)
{
    fprintf(f, "%s won %i%% scoring %i%% of the points.\n", name1, games ? 100 * wins1 / games : 0,
            ai_share(points1, points1, points2));
    fprintf(f, "%s won %i%% scoring %i%% of the points.\n\n", name2, games ? 100 * wins2 / games : 0,
            ai_share(points2, points1, points2));
}

void ai_test_show(int test, int round, const char* name1, const char* name2, int wins1, int wins2,
                  int points1, int points2)
{
    if (!screen) return;
    const int games = round + 1;
    clear_bitmap(screen);
    textprintf_ex(screen, font, 50, 75, Blue, Black, "Test %i round %i.", test, round);
    textprintf_ex(screen, font, 50, 100, Green, Black, "%s won %i%% scoring %i%% of the points.",
                  name1, 100 * wins1 / games, ai_share(points1, points1, points2));
    textprintf_ex(screen, font, 50, 120, Red, Black, "%s won %i%% scoring %i%% of the points.",
                  name2, 100 * wins2 / games, ai_share(points2, points1, points2));
}

// Seat `seat` takes player kind `kind`.
static void take_seat(int seat, int kind)
{
    player[seat].ai_func = ai_list[kind].ai_func;
    player[seat].ai_var = ai_list[kind].ai_var;
    strncpy(player[seat].name, ai_name_list[kind], sizeof player[seat].name - 1);
    player[seat].name[sizeof player[seat].name - 1] = 0;
}

// The games follow one another without a question.
static int next_game(const char*)
{
    return 1;
}

// For as long as it lives, the front end is asked for no further game.
struct no_question_between_games {
    int (*again)(const char*) = game_ui.life.again;
    no_question_between_games() { game_ui.life.again = next_game; }
    ~no_question_between_games() { game_ui.life.again = again; }
};

int run_ai_test()
{
    no_question_between_games unasked;
    numplayers = 2;
    if (the_paths().mode != PATHS_PORTABLE)
        make_player_dir(the_paths().data_dir, "the results cannot be written");
    std::string results = user_data_file("ai_results.txt");
    FILE* f = fopen(results.c_str(), "w");
    if (!f) {
        printf("%s could not be created (%s); no test was played.\n", results.c_str(), strerror(errno));
        return 0;
    }

    // The games' console lines (their logs and the players' thoughts) go out
    // a game at a time rather than a line at a time: a few large writes
    // instead of one for every line.
    fflush(stdout);
    setvbuf(stdout, nullptr, _IOFBF, 1 << 16);

    int test = 0;
    for (int a = 2; a <= 3; a++)
        for (int b = a + 1; b <= 4; b++) {
            test++;
            int wins1 = 0, wins2 = 0, points1 = 0, points2 = 0;
            take_seat(1, a);
            take_seat(2, b);
            const char* n1 = player[1].name;
            const char* n2 = player[2].name;
            ai_results_header(f, n1, n2);
            fflush(f);

            for (int g = 0; g < AI_TEST_GAMES; g++) {
                setupgame();
                cplayer = g % 2 + 1;
                new_game_board();
                playgame();
                fflush(stdout);
                if (tiredofplaying) {
                    free_game();
                    fclose(f);
                    return 1;
                }
                int sk[MAX_PLAYERS + 1];
                gameboard->save_scores(sk);
                int s1 = sk[1], s2 = sk[2];
                ai_results_game(f, s1, s2);
                fflush(f);
                if (s1 > s2) wins1++;
                if (s1 < s2) wins2++;
                points1 += s1;
                points2 += s2;
                ai_test_show(test, g, n1, n2, wins1, wins2, points1, points2);
                free_game();
            }
            ai_results_summary(f, n1, n2, wins1, wins2, points1, points2, AI_TEST_GAMES);
        }
    int failed = ferror(f);
    if (fclose(f) != 0) failed = 1;
    if (failed) {
        printf("ai_results.txt could not be written in full.\n");
        return 0;
    }
    return 1;
}
