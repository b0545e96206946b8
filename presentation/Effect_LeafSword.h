// CEffect_LeafSword: the petals and blades of "雪月花" on one floor, two
// animations drawn one over the other (17 frames).
#pragma once

#include "presentation/SheetEffect.h"

class CEffect_LeafSword : public CSheetEffect {
public:
    // (x, y): the left end of the floor's surface on the screen.
    CEffect_LeafSword(int x, int y) : CSheetEffect(SheetEffectKind::LeafSword, x, y) {}
};
