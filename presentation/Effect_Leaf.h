// CEffect_Leaf: falling petals of the leaf family on one floor (17 frames).
#pragma once

#include "presentation/Effect.h"

class CAnimationSheet;

class CEffect_Leaf : public CEffect {
public:
    // (x, y): the left end of the floor's surface on the screen.
    CEffect_Leaf(int x, int y) : x(x), y(y) {}
    ~CEffect_Leaf() override;
    CEffect_Leaf(const CEffect_Leaf&) = delete;
    CEffect_Leaf& operator=(const CEffect_Leaf&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CAnimationSheet* sheet = nullptr;
    int drawn = 0;  // ends on time even when the image is missing
};
