// SdlClock: SDL's milliseconds since start-up, and the local time.
#pragma once

#include "platform/Clock.h"

class SdlClock : public Clock {
public:
    int Now() override;
    void Sleep(int ms) override;
    LocalDateTime LocalNow() override;
};
