// CEffect_LeafSword: the petals and blades of "雪月花" on one floor, two
// animations drawn one over the other (17 frames).
#pragma once

#include "presentation/Effect.h"

class CAnimationSheet;

class CEffect_LeafSword : public CEffect {
public:
    // (x, y): the left end of the floor's surface on the screen.
    CEffect_LeafSword(int x, int y) : x(x), y(y) {}
    ~CEffect_LeafSword() override;
    CEffect_LeafSword(const CEffect_LeafSword&) = delete;
    CEffect_LeafSword& operator=(const CEffect_LeafSword&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CAnimationSheet* sheet = nullptr;   // the blades (cells 2..5), on top; it decides the end
    CAnimationSheet* sheet2 = nullptr;  // the petals (cells 10..13), underneath
    int drawn = 0;  // ends on time even when the image is missing
};
