// CEffect_Water: the healing splash over a unit, sinking 3 pixels a frame (15 frames).
#pragma once

#include "presentation/SheetEffect.h"

class CEffect_Water : public CSheetEffect {
public:
    // (x, y): the left end of the floor's surface on the screen.
    CEffect_Water(int x, int y) : CSheetEffect(SheetEffectKind::Water, x, y) {}
};
