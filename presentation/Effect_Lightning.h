// CEffect_Lightning: the bolt striking one floor of "ライトニング" (25 frames).
#pragma once

#include "presentation/Effect.h"

class CAnimationSheet;

class CEffect_Lightning : public CEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_Lightning(int x, int y) : x(x), y(y) {}
    ~CEffect_Lightning() override;
    CEffect_Lightning(const CEffect_Lightning&) = delete;
    CEffect_Lightning& operator=(const CEffect_Lightning&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CAnimationSheet* sheet = nullptr;
    int drawn = 0;  // ends on time even when the image is missing
};
