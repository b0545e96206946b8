// CEffect_SuperFire: the blaze of "業火" on its target floor (17 frames).
#pragma once

#include "presentation/Effect.h"

class CAnimationSheet;

class CEffect_SuperFire : public CEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_SuperFire(int x, int y) : x(x), y(y) {}
    ~CEffect_SuperFire() override;
    CEffect_SuperFire(const CEffect_SuperFire&) = delete;
    CEffect_SuperFire& operator=(const CEffect_SuperFire&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CAnimationSheet* sheet = nullptr;
    int drawn = 0;  // ends on time even when the image is missing
};
