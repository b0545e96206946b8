// CEffect_Poison: a small cloud of pollen over one floor, sinking 3 pixels a
// frame (17 frames).
#pragma once

#include "presentation/Effect.h"

class CAnimationSheet;

class CEffect_Poison : public CEffect {
public:
    // (x, y): the left end of the floor's surface on the screen.
    CEffect_Poison(int x, int y) : x(x), y(y) {}
    ~CEffect_Poison() override;
    CEffect_Poison(const CEffect_Poison&) = delete;
    CEffect_Poison& operator=(const CEffect_Poison&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CAnimationSheet* sheet = nullptr;
    int sink = 0;   // 0, -3, -6 ...: drawn at y - sink - 48
    int drawn = 0;  // ends on time even when the image is missing
};
