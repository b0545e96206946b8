// CEffect_HyperFire: the prominence of "プロミネンス", a column of fire rising
// from the target floor to the top of the screen (16 frames).
#pragma once

#include "presentation/Effect.h"

class CSprite;

class CEffect_HyperFire : public CEffect {
public:
    static constexpr int kFrames = 16;

    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_HyperFire(int x, int y) : x(x), y(y) {}
    ~CEffect_HyperFire() override;
    CEffect_HyperFire(const CEffect_HyperFire&) = delete;
    CEffect_HyperFire& operator=(const CEffect_HyperFire&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CSprite* sprite = nullptr;
    int framesLeft = kFrames;
};
