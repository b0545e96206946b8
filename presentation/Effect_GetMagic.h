// CEffect_GetMagic: the spinning orbs that fly from a fallen enemy to the
// player when she learns a magic (30 frames): first straight up or down,
// then also sideways, coloured by element.
#pragma once

#include "presentation/Effect.h"

class CSprite;

class CEffect_GetMagic : public CEffect {
public:
    static constexpr int kFrames = 30;

    // From the fallen unit's sprite corner (fromX, fromY) to the player's (toX, toY).
    CEffect_GetMagic(int element, int fromX, int fromY, int toX, int toY);
    ~CEffect_GetMagic() override;
    CEffect_GetMagic(const CEffect_GetMagic&) = delete;
    CEffect_GetMagic& operator=(const CEffect_GetMagic&) = delete;
    void Init() override;
    void Draw() override;

    // The orb's centre at tick t.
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

// The eight spinning orbs of a magic particle centred at (x, y) at tick t of
// a flight of that many frames, tinted by element (additive, parameter 128).
void DrawMagicOrbs(const CSprite* sprite, int element, int x, int y, int t, int frames);
