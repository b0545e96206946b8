// CEffect_WaterGun: the splash of a water shot on its target (16 frames).
#pragma once

#include "presentation/SheetEffect.h"

class CEffect_WaterGun : public CSheetEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_WaterGun(int x, int y) : CSheetEffect(SheetEffectKind::WaterGun, x, y) {}
};
