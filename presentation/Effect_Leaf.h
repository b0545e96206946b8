// CEffect_Leaf: falling petals of the leaf family on one floor (17 frames).
#pragma once

#include "presentation/SheetEffect.h"

class CEffect_Leaf : public CSheetEffect {
public:
    // (x, y): the left end of the floor's surface on the screen.
    CEffect_Leaf(int x, int y) : CSheetEffect(SheetEffectKind::Leaf, x, y) {}
};
