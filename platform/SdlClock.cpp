#include "platform/SdlClock.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <thread>

int SdlClock::Now() { return static_cast<int>(SDL_GetTicks()); }

// In a page the browser calls each frame at its own time and nothing may
// block: the waits are the page's, not the clock's.
void SdlClock::Sleep(int ms) {
#ifndef __EMSCRIPTEN__
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
#else
    (void)ms;
#endif
}

int64_t SdlClock::NowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void SdlClock::SleepMicros(int64_t us) {
#ifndef __EMSCRIPTEN__
    if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
#else
    (void)us;
#endif
}

LocalDateTime SdlClock::LocalNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
