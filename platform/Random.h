// Random: the game's one random generator; every draw of a climb comes from
// it, so a seeded run replays exactly.
#pragma once

#include <cstdint>

#include "platform/KitPart.h"

class Random : public KitPart {
public:
    // A uniform integer in 0..n inclusive (0 when n <= 0).
    virtual int Rand(int n) = 0;
    virtual void Seed(uint32_t seed) = 0;
};
