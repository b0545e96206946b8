// CEffect_Trick: the mischief of "悪戯" on its target floor (17 frames).
#pragma once

#include "presentation/Effect.h"

class CAnimationSheet;

class CEffect_Trick : public CEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_Trick(int x, int y) : x(x), y(y) {}
    ~CEffect_Trick() override;
    CEffect_Trick(const CEffect_Trick&) = delete;
    CEffect_Trick& operator=(const CEffect_Trick&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CAnimationSheet* sheet = nullptr;
    int drawn = 0;  // ends on time even when the image is missing
};
