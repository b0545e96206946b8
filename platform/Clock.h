// Clock: the game's milliseconds, sleeping, and the local date and time.
#pragma once

#include "platform/KitPart.h"

struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Clock : public KitPart {
public:
    virtual int Now() = 0;  // milliseconds
    virtual void Sleep(int ms) = 0;
    virtual LocalDateTime LocalNow() = 0;
};
