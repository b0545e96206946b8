#include "platform/NullClock.h"

#include "platform/NullKit.h"

int NullClock::Now() { return k.clock; }

void NullClock::Sleep(int ms) {
    if (ms <= 0) return;
    k.clock += ms;
    k.sleptMs += ms;
    k.lastSleep = ms;
}

LocalDateTime NullClock::LocalNow() { return k.dateTime; }
