// CEffect_FireBall: the fire ball bursting on its target floor (17 frames).
#pragma once

#include "presentation/Effect.h"

class CAnimationSheet;

class CEffect_FireBall : public CEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_FireBall(int x, int y) : x(x), y(y) {}
    ~CEffect_FireBall() override;
    CEffect_FireBall(const CEffect_FireBall&) = delete;
    CEffect_FireBall& operator=(const CEffect_FireBall&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CAnimationSheet* sheet = nullptr;
    int drawn = 0;  // ends on time even when the image is missing
};
