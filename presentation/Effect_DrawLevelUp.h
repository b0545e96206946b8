// CEffect_DrawLevelUp: the green level-up banner over the player, shown for
// 180 frames and fading out over the last 30.
#pragma once

#include "kernel/Font.h"
#include "presentation/Effect.h"

class CEffect_DrawLevelUp : public CEffect {
public:
    // x, y, width: the player's screenX, screenY and spriteWidth; the fourth
    // value (the sprite's height) is kept but not used.
    CEffect_DrawLevelUp(int x, int y, int width, int reserved);
    ~CEffect_DrawLevelUp() override;
    CEffect_DrawLevelUp(const CEffect_DrawLevelUp&) = delete;
    CEffect_DrawLevelUp& operator=(const CEffect_DrawLevelUp&) = delete;

    void Init() override;
    void Draw() override;

    int x;  // centre
    int y;  // top line
    int width;
    int reserved;
    int tick = 0;
    int life = 0;
    CFont* bigFont;
    CFont* smallFont;
};
