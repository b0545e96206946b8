// CEffect_WaterGun: the splash of a water shot on its target (16 frames).
#pragma once

#include "presentation/Effect.h"

class CAnimationSheet;

class CEffect_WaterGun : public CEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_WaterGun(int x, int y) : x(x), y(y) {}
    ~CEffect_WaterGun() override;
    CEffect_WaterGun(const CEffect_WaterGun&) = delete;
    CEffect_WaterGun& operator=(const CEffect_WaterGun&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CAnimationSheet* sheet = nullptr;
    int drawn = 0;  // ends on time even when the image is missing
};
