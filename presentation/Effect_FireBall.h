// CEffect_FireBall: the fire ball bursting on its target floor (17 frames).
#pragma once

#include "presentation/SheetEffect.h"

class CEffect_FireBall : public CSheetEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_FireBall(int x, int y) : CSheetEffect(SheetEffectKind::FireBall, x, y) {}
};
