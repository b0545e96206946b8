// KitPart: one concern of the game kit (screen, images, fonts, sound,
// input, clock, random, desktop). Kit::Init opens the parts in a fixed order
// and Shutdown closes them in reverse; a part with nothing to open keeps
// the defaults.
#pragma once

#include <string>

struct KitConfig {
    std::string title = "緋陵の塔";
    int width = 960;
    int height = 540;
    std::string iconPath = "data/image/icon.png";
};

class KitPart {
public:
    virtual ~KitPart() = default;
    // False when the part cannot start (the kit then closes what it opened).
    virtual bool Open(const KitConfig&) { return true; }
    // Closing twice, or without opening, does nothing.
    virtual void Close() {}
};
