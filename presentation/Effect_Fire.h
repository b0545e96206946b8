// CEffect_Fire: the burst of "火拳" on its target floor (17 frames).
#pragma once

#include "presentation/Effect.h"

class CAnimationSheet;

class CEffect_Fire : public CEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_Fire(int x, int y) : x(x), y(y) {}
    ~CEffect_Fire() override;
    CEffect_Fire(const CEffect_Fire&) = delete;
    CEffect_Fire& operator=(const CEffect_Fire&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CAnimationSheet* sheet = nullptr;
    int drawn = 0;  // ends on time even when the image is missing
};
