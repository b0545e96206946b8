// CActionBarDraw: the action bar's picture along the top edge, and the range
// preview of the magic under the pointer while showRange is set.
#pragma once

#include "kernel/GameObject.h"
#include "kernel/Texture.h"

class CDrawMagicRange;
class CStatus;

class CActionBarDraw : public CDraw {
public:
    // barX and barY point at the bar's position; caster is the player.
    CActionBarDraw(const int* barX, const int* barY, CStatus* caster);
    ~CActionBarDraw() override;
    CActionBarDraw(const CActionBarDraw&) = delete;
    CActionBarDraw& operator=(const CActionBarDraw&) = delete;

    void Draw() override;

    CSprite* barImage;
    const int* barX;
    const int* barY;
    CDrawMagicRange* range;
    bool showRange = false;
};
