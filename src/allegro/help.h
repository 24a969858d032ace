// The help screen (F1) and the card tooltips of the hand rows.
#ifndef HELP_H
#define HELP_H

#include <stdint.h>

// One line on what each card type does, by type (none has none).
extern const char* const card_help[18];
// One line on each season, 1 spring to 4 winter (entry 0: no change).
extern const char* const season_help[5];
// One line on each player style, in the order of the style list.
extern const char* const style_help[];
// The keys and what they do.
extern const char* const key_help[][2];
extern const int num_key_help;
// How a game ends and is won, what multipliers and other points are; what
// the marks of the game screen mean. A line each.
extern const char* const rules_help[];
extern const int num_rules_help;
extern const char* const screen_help[];
extern const int num_screen_help;

// The help screen has two pages: the cards, reactions, seasons and how to
// win (0); what the screen shows, the player styles and the keys (1).
#define HELP_PAGES 2
// Draws page `page` of the help screen into the back buffer.
void draw_help(int page = 0);
// Shows the help screen's pages, turned by a key (other than F12, which
// takes a screenshot) or a click, until the last is turned or Escape is
// pressed; the screen is then as it was.
void show_help();

// The hand card under the pointer for the tooltip: how long the pointer
// must rest on a card, and the tooltip's text for card c ("fire, 2 points").
#define TOOLTIP_DELAY_MS 600
void card_tooltip_text(const spot& c, char* out, int size);
// Once a frame, before the game screen is drawn: works out the tooltip of
// the hand card the pointer has rested on, if any. One that goes away is
// wiped from the back buffer and its area drawn again.
void update_card_tooltip();
// Stands for the tooltip shown (0 for none), for the game screen's key.
uint64_t card_tooltip_key();
// Draws the tooltip worked out last, on top of the game screen.
void draw_card_tooltip();
// F1 pressed: the help screen.
void offer_help();

#endif
