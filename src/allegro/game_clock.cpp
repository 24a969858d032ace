// The game's clock: see game_clock.h.
#include <allegro.h>
#include <allegro/internal/aintern.h>  // _timer_queue, to see whether the timers are in step
#include <chrono>

#include "game_clock.h"
#include "screen.h"

volatile int ms_count = 0;

// The system's time, in milliseconds, when ms_count was 0.
static long long origin_ms = 0;
static int clock_installed = 0;

static long long system_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The clock is read off the system's, so that a tick that comes late, or a
// timer set up anew, loses no time, and two ticks that come at once do not
// count twice.
void ten_ms_counter()
{
    int now = (int)((system_ms() - origin_ms) / 10 * 10);
    if (now - ms_count > 0) ms_count = now;
}
END_OF_FUNCTION(ten_ms_counter)

void start_game_clock()
{
    origin_ms = system_ms() - ms_count;
}

void install_game_clock()
{
    start_game_clock();
    LOCK_VARIABLE(ms_count);
    LOCK_VARIABLE(origin_ms);
    LOCK_FUNCTION(ten_ms_counter);
    clock_installed = install_int(ten_ms_counter, 10) == 0;
}

void keep_clock_in_step()
{
    if (!clock_installed || !_mouse_screen) return;
    // The timers' counters, read while the timer thread may be changing
    // them: a reading caught halfway through a tick only sets them in step
    // once more than needed.
    volatile TIMER_QUEUE* q = _timer_queue;
    long mine = 0, speed = 0;
    int found = 0;
    for (int i = 0; i < MAX_TIMERS; i++)
        if (q[i].proc == ten_ms_counter) {
            mine = q[i].counter;
            speed = q[i].speed;
            found = 1;
        }
    if (!found) return;
    int apart = 0;
    for (int i = 0; i < MAX_TIMERS; i++)
        if (q[i].proc && q[i].proc != ten_ms_counter && q[i].speed == speed && q[i].counter != mine)
            apart = 1;
    if (!apart) return;
    // At most once a second: should some other timer of that speed keep
    // apart from both, the clock's is not set up anew frame after frame.
    static int tried = 0, tried_at = 0;
    if (tried && ms_count - tried_at < 1000) return;
    tried = 1;
    tried_at = ms_count;
    // Both set up anew in the same tick: the clock's, then the pointer's,
    // which showing the pointer again does.
    remove_int(ten_ms_counter);
    install_int(ten_ms_counter, 10);
    show_mouse(_mouse_screen);
}
