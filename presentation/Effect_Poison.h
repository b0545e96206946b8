// CEffect_Poison: a small cloud of pollen over one floor, sinking 3 pixels a
// frame (17 frames).
#pragma once

#include "presentation/SheetEffect.h"

class CEffect_Poison : public CSheetEffect {
public:
    // (x, y): the left end of the floor's surface on the screen.
    CEffect_Poison(int x, int y) : CSheetEffect(SheetEffectKind::Poison, x, y) {}
};
