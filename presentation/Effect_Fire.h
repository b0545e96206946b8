// CEffect_Fire: the burst of "火拳" on its target floor (17 frames).
#pragma once

#include "presentation/SheetEffect.h"

class CEffect_Fire : public CSheetEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_Fire(int x, int y) : CSheetEffect(SheetEffectKind::Fire, x, y) {}
};
