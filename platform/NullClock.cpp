/*
 * Time is a counter in the kit that sleeping advances without waiting.
 */
#include "platform/NullClock.h"

#include "platform/NullKit.h"

int NullClock::Now() { return k.clock; }

void NullClock::Sleep(int ms) {
    if (ms <= 0) return;
    k.clock += ms;
    k.sleptMs += ms;
    k.lastSleep = ms;
}

// Widened before the multiplication, which would overflow an int past 2,147,483 ms.
int64_t NullClock::NowMicros() { return int64_t{k.clock} * 1000; }

void NullClock::SleepMicros(int64_t us) { Sleep(static_cast<int>(us / 1000)); }

LocalDateTime NullClock::LocalNow() { return k.dateTime; }
