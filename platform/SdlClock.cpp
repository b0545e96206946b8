#include "platform/SdlClock.h"

#include <SDL.h>

#include <ctime>

int SdlClock::Now() { return static_cast<int>(SDL_GetTicks()); }

void SdlClock::Sleep(int ms) {
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

LocalDateTime SdlClock::LocalNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
