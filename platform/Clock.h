// Clock: the game's milliseconds, sleeping, and the local date and time.
#pragma once

#include <cstdint>

#include "platform/KitPart.h"

struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Clock : public KitPart {
public:
    virtual int Now() = 0;  // milliseconds
    virtual void Sleep(int ms) = 0;
    // The same in microseconds, for the frame pacer: a steady clock of its
    // own start, and a sleep as close to the time asked as the system gives.
    virtual int64_t NowMicros() = 0;
    virtual void SleepMicros(int64_t us) = 0;
    virtual LocalDateTime LocalNow() = 0;
};
