// SdlRandom: the real kit's generator, seeded from the wall clock unless the
// game seeds it (HIRYO_SEED, a driven climb).
#pragma once

#include <random>

#include "platform/Random.h"

class SdlRandom : public Random {
public:
    SdlRandom();
    int Rand(int n) override;
    void Seed(uint32_t seed) override { rng.seed(seed); }

private:
    std::mt19937 rng;
};
