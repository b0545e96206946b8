// CEffect_Water: the healing splash over a unit, sinking 3 pixels a frame (15 frames).
#pragma once

#include "presentation/Effect.h"

class CAnimationSheet;

class CEffect_Water : public CEffect {
public:
    // (x, y): the left end of the floor's surface on the screen.
    CEffect_Water(int x, int y) : x(x), y(y) {}
    ~CEffect_Water() override;
    CEffect_Water(const CEffect_Water&) = delete;
    CEffect_Water& operator=(const CEffect_Water&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CAnimationSheet* sheet = nullptr;
    int sink = 0;   // 0, -3, -6 ...: drawn at y - sink - 112
    int drawn = 0;  // ends on time even when the image is missing
};
