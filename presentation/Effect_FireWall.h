// CEffect_FireWall: a column of fire over the whole height of the screen
// beside the caster (16 frames).
#pragma once

#include "presentation/Effect.h"

class CSprite;

class CEffect_FireWall : public CEffect {
public:
    static constexpr int kFrames = 16;

    // x: the left end of the floor's surface on the screen; y is not used.
    CEffect_FireWall(int x, int y) : x(x), y(y) {}
    ~CEffect_FireWall() override;
    CEffect_FireWall(const CEffect_FireWall&) = delete;
    CEffect_FireWall& operator=(const CEffect_FireWall&) = delete;
    void Init() override;
    void Draw() override;

    int x, y;
    int reserved = 0;
    CSprite* sprite = nullptr;
    int framesLeft = kFrames;
};
