// CEffect_ElementTrans: the spinning orbs of "属性転写" flying straight from
// the caster to one unit (16 frames), coloured by the caster's element.
#pragma once

#include "presentation/Effect.h"

class CSprite;

class CEffect_ElementTrans : public CEffect {
public:
    static constexpr int kFrames = 16;

    // From the caster's sprite corner (fromX, fromY) to the unit's (toX, toY).
    CEffect_ElementTrans(int element, int fromX, int fromY, int toX, int toY);
    ~CEffect_ElementTrans() override;
    CEffect_ElementTrans(const CEffect_ElementTrans&) = delete;
    CEffect_ElementTrans& operator=(const CEffect_ElementTrans&) = delete;
    void Init() override;
    void Draw() override;

    // The orbs' centre at tick t.
    int X(int t) const;
    int Y(int t) const;

    int element;
    int fromX, fromY, toX, toY;
    CSprite* sprite = nullptr;
    int dx, dy;
    float stepX, stepY;
    int frames = kFrames;
    int tick = 0;
};
