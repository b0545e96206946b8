// What the kernel reads of the player's settings and reports back to the
// game. The kernel knows nothing above it: the game installs these at start.
#pragma once

#include <functional>

struct KernelHooks {
    std::function<int()> musicVolume;        // saved music volume, -1 for the default
    std::function<int()> soundVolume;        // saved effect volume, -1 for the default
    std::function<int()> fpsDisplay;         // 0 shown, 1 hidden
    std::function<int()> timerDisplay;       // 0 shown, 1 hidden
    std::function<void()> tenMinutesPlayed;  // the play timer passed ten minutes
};

// The process's hooks; unset ones read as defaults (volumes -1, displays
// hidden) and report nothing.
KernelHooks& Hooks();

inline int HookValue(const std::function<int()>& hook, int fallback) { return hook ? hook() : fallback; }
