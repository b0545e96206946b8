// CEffect_SuperFire: the blaze of "業火" on its target floor (17 frames).
#pragma once

#include "presentation/SheetEffect.h"

class CEffect_SuperFire : public CSheetEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_SuperFire(int x, int y) : CSheetEffect(SheetEffectKind::SuperFire, x, y) {}
};
