// CEffect_LeafScatter: scattered leaves on one floor of "葉散らし" (17 frames).
#pragma once

#include "presentation/Effect.h"

class CAnimationSheet;

class CEffect_LeafScatter : public CEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_LeafScatter(int x, int y) : x(x), y(y) {}
    ~CEffect_LeafScatter() override;
    CEffect_LeafScatter(const CEffect_LeafScatter&) = delete;
    CEffect_LeafScatter& operator=(const CEffect_LeafScatter&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CAnimationSheet* sheet = nullptr;
    int drawn = 0;  // ends on time even when the image is missing
};
