// CEffect_Sealed: the seal closing over a unit hit by "魔封じの魔法" (17 frames).
#pragma once

#include "presentation/Effect.h"

class CAnimationSheet;

class CEffect_Sealed : public CEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_Sealed(int x, int y) : x(x), y(y) {}
    ~CEffect_Sealed() override;
    CEffect_Sealed(const CEffect_Sealed&) = delete;
    CEffect_Sealed& operator=(const CEffect_Sealed&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CAnimationSheet* sheet = nullptr;
    int drawn = 0;  // ends on time even when the image is missing
};
