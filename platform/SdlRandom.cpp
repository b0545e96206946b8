/*
 * Draws whole numbers from 0 to n, both ends included.
 */
#include "platform/SdlRandom.h"

#include <ctime>

SdlRandom::SdlRandom() : rng(static_cast<uint32_t>(std::time(nullptr))) {}

int SdlRandom::Rand(int n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n)(rng);
}
