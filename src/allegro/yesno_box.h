// The yes/no box: a question over the game screen with a "yes" and a "no"
// button, centred on the window, as large as the window's layout makes it
// and wide enough for its question.
#ifndef YESNO_BOX_H
#define YESNO_BOX_H

struct screen_layout;

struct yesno_box {
    int x, y, w, h;          // the box, shadow not included
    int title_h;             // the strip the question is written on
    int shadow;              // the drop shadow right of and below the box
    int yes_x, no_x;         // left edges of the buttons
    int button_y, button_w, button_h;
    int text_w;              // room for the question
};

// The box asking a question text_w pixels wide in window layout l.
yesno_box yesno_box_for(const screen_layout& l, int text_w);

// The answer for a click at (px, py): 1 yes, 0 no, -1 when it misses the
// row of buttons. A click between the buttons answers as the nearer half:
// left of the box's middle yes, from the middle on no.
int yesno_answer_at(const yesno_box& b, int px, int py);

// The box with question s into the back buffer; `picked` (1 yes, 0 no, -1
// none) is the button the keys lit. The shadow is drawn translucent over
// what the back buffer holds there.
void draw_yesno_box(const yesno_box& b, const char* s, int picked);

#endif
