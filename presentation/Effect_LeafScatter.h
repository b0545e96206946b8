// CEffect_LeafScatter: scattered leaves on one floor of "葉散らし" (17 frames).
#pragma once

#include "presentation/SheetEffect.h"

class CEffect_LeafScatter : public CSheetEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_LeafScatter(int x, int y) : CSheetEffect(SheetEffectKind::LeafScatter, x, y) {}
};
