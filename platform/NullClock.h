// NullClock: the NullKit's manual clock; Sleep moves it on at once.
#pragma once

#include "platform/Clock.h"

class NullKit;

class NullClock : public Clock {
public:
    explicit NullClock(NullKit& world) : k(world) {}

    int Now() override;
    void Sleep(int ms) override;
    // The manual clock's milliseconds; a sleep moves it on by whole ones.
    int64_t NowMicros() override;
    void SleepMicros(int64_t us) override;
    LocalDateTime LocalNow() override;

protected:
    NullKit& k;
};
