// The players' colours and signs.
#include <allegro.h>
#include <math.h>

#include "player_look.h"

// Sea green, red, sky blue, yellow, pale green, mauve: chosen together by
// searching near these hues for the largest least difference under the
// three simulations, keeping every colour light enough for black text.
const rgb8 player_rgb[MAX_PLAYERS + 1] = {
    {0, 0, 0},     {35, 153, 119},  {254, 35, 35},   {121, 215, 255},
    {255, 223, 45}, {217, 236, 201}, {169, 108, 169},
};

const rgb8 name_plate_rgb = {14, 12, 24};

int player_sign(int p)
{
    // The sign numbers equal the player numbers, so a valid p passes straight through; anything
    // else becomes sign_none and draws nothing.
    return p >= 1 && p <= MAX_PLAYERS ? p : sign_none;
}

// A polygon of n points, filled then edged.
static void shape(BITMAP* b, int n, const int* pts, int fill, int edge)
{
    polygon(b, n, pts, fill);
    for (int k = 0; k < n; k++) {
        // Wraps from the last point to the first, closing the outline.
        int m = (k + 1) % n;
        line(b, pts[2 * k], pts[2 * k + 1], pts[2 * m], pts[2 * m + 1], edge);
    }
}

void draw_player_sign(BITMAP* b, int p, int cx, int cy, int size, int fill, int edge)
{
    if (!b || size < 3) return;
    int r = size / 2;
    switch (player_sign(p)) {
        case sign_circle:
            circlefill(b, cx, cy, r, fill);
            circle(b, cx, cy, r, edge);
            break;
        case sign_square: {
            // Pulled in to 85% because a square's corners reach further out than a circle of the
            // same radius: r = 12 gives s = 10.
            int s = r * 85 / 100;
            rectfill(b, cx - s, cy - s, cx + s, cy + s, fill);
            rect(b, cx - s, cy - s, cx + s, cy + s, edge);
            break;
        }
        case sign_triangle: {
            const int pts[6] = {cx, cy - r, cx + r, cy + r, cx - r, cy + r};
            shape(b, 3, pts, fill, edge);
            break;
        }
        case sign_diamond: {
            const int pts[8] = {cx, cy - r, cx + r, cy, cx, cy + r, cx - r, cy};
            shape(b, 4, pts, fill, edge);
            break;
        }
        case sign_plus: {
            // Half the arm's width, a third of r: r = 12 gives 4. The floor of 1 stops small
            // signs, such as r = 2, from collapsing into bare lines.
            int t = r / 3 > 1 ? r / 3 : 1;
            // The twelve corners run clockwise on screen from the top arm's left end; shape()
            // joins them in this order, so reordering would cross the edges.
            const int pts[24] = {cx - t, cy - r, cx + t, cy - r, cx + t, cy - t, cx + r, cy - t,
                                 cx + r, cy + t, cx + t, cy + t, cx + t, cy + r, cx - t, cy + r,
                                 cx - t, cy + t, cx - r, cy + t, cx - r, cy - t, cx - t, cy - t};
            shape(b, 12, pts, fill, edge);
            break;
        }
        case sign_star: {
            int pts[20];
            for (int k = 0; k < 10; k++) {
                // Starts straight up, as y grows downwards, and turns 36 degrees clockwise per
                // point.
                double a = -M_PI / 2 + k * M_PI / 5;
                // Even points are the tips at full radius, odd ones the notches between them. With
                // r = 12, k = 1 lies 5.4 out at -54 degrees, which rounds to (cx + 3, cy - 4).
                double rr = k % 2 ? r * 0.45 : r;
                pts[2 * k] = cx + (int)lround(rr * cos(a));
                pts[2 * k + 1] = cy + (int)lround(rr * sin(a));
            }
            shape(b, 10, pts, fill, edge);
            break;
        }
        default: break;
    }
}
