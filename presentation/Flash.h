// CFlash: a full-screen colour that fades out over 11 frames.
#pragma once

#include "platform/Kit.h"
#include "presentation/Effect.h"

class CFlash : public CEffect {
public:
    explicit CFlash(KitColor colour) : colour(colour) {}
    void Init() override;
    void Draw() override;

    int tick = 0;
    KitColor colour;
    bool done = false;
};
