// CEffect_Trick: the mischief of "悪戯" on its target floor (17 frames).
#pragma once

#include "presentation/SheetEffect.h"

class CEffect_Trick : public CSheetEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_Trick(int x, int y) : CSheetEffect(SheetEffectKind::Trick, x, y) {}
};
