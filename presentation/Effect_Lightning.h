// CEffect_Lightning: the bolt striking one floor of "ライトニング" (25 frames).
#pragma once

#include "presentation/SheetEffect.h"

class CEffect_Lightning : public CSheetEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_Lightning(int x, int y) : CSheetEffect(SheetEffectKind::Lightning, x, y) {}
};
