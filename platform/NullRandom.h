// NullRandom: the generator with a fixed seed until seeded, so that a
// headless run replays exactly.
#pragma once

#include <random>

#include "platform/Random.h"

class NullRandom : public Random {
public:
    int Rand(int n) override;
    void Seed(uint32_t seed) override { rng.seed(seed); }

private:
    std::mt19937 rng{12345};
};
