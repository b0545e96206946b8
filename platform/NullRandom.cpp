/*
 * Both bounds are inclusive: Rand(5) gives 0 to 5.
 */
#include "platform/NullRandom.h"

int NullRandom::Rand(int n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n)(rng);
}
