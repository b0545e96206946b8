// NullClock: the NullKit's manual clock; Sleep moves it on at once.
#pragma once

#include "platform/Clock.h"

class NullKit;

class NullClock : public Clock {
public:
    explicit NullClock(NullKit& world) : k(world) {}

    int Now() override;
    void Sleep(int ms) override;
    LocalDateTime LocalNow() override;

protected:
    NullKit& k;
};
