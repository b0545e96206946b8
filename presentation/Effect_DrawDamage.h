// CEffect_DrawDamage: a damage number that rises, slows, drifts sideways and
// fades out over 90 frames, staying attached to the tower as the camera moves.
#pragma once

#include <string>

#include "kernel/Font.h"
#include "presentation/Effect.h"

class CScroll;

class CEffect_DrawDamage : public CEffect {
public:
    // affinity 1 (resisted) draws small and blue, 3 (weak) large and red.
    CEffect_DrawDamage(int amount, int affinity, int x, int y);
    ~CEffect_DrawDamage() override;
    CEffect_DrawDamage(const CEffect_DrawDamage&) = delete;
    CEffect_DrawDamage& operator=(const CEffect_DrawDamage&) = delete;

    void Init() override;
    void Draw() override;

    int amount, affinity, x, y;
    int tick = 0;
    int life = 0;
    CFont* font = nullptr;
    float vy = 0, gravity = 0, vx = 0, fx = 0;
    CScroll* camera = nullptr;     // refreshed every frame
    int cameraX = 0, cameraY = 0;  // the camera offset seen at Init
    std::string text;
};
