// CEffect_Punch: the impact of "ブン殴り" on its target floor (16 frames).
#pragma once

#include "presentation/Effect.h"

class CAnimationSheet;

class CEffect_Punch : public CEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_Punch(int x, int y) : x(x), y(y) {}
    ~CEffect_Punch() override;
    CEffect_Punch(const CEffect_Punch&) = delete;
    CEffect_Punch& operator=(const CEffect_Punch&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CAnimationSheet* sheet = nullptr;
    int drawn = 0;  // ends on time even when the image is missing
};
