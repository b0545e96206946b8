// SdlClock: SDL's milliseconds since start-up, the steady clock's
// microseconds, and the local time.
#pragma once

#include "platform/Clock.h"

class SdlClock : public Clock {
public:
    int Now() override;
    void Sleep(int ms) override;
    int64_t NowMicros() override;
    void SleepMicros(int64_t us) override;
    LocalDateTime LocalNow() override;
};
