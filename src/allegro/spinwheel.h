// The cross card's wheel on the back buffer.
#ifndef SPINWHEEL_H
#define SPINWHEEL_H

void wheel_open();
void wheel_needle(double ang, int shown);
void wheel_close();
// End of the needle at angle ang on a wheel centred on (cx, cy).
void needle_end(double ang, int cx, int cy, int& x, int& y);

#endif
