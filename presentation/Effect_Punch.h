// CEffect_Punch: the impact of "ブン殴り" on its target floor (16 frames).
#pragma once

#include "presentation/SheetEffect.h"

class CEffect_Punch : public CSheetEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_Punch(int x, int y) : CSheetEffect(SheetEffectKind::Punch, x, y) {}
};
