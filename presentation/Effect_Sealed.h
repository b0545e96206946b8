// CEffect_Sealed: the seal closing over a unit hit by "魔封じの魔法" (17 frames).
#pragma once

#include "presentation/SheetEffect.h"

class CEffect_Sealed : public CSheetEffect {
public:
    // (x, y): the left end of the target floor's surface on the screen.
    CEffect_Sealed(int x, int y) : CSheetEffect(SheetEffectKind::Sealed, x, y) {}
};
