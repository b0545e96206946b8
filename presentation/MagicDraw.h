// CMagicDraw: the "magicing" pose of the player casting a magic.
#pragma once

#include "presentation/ActionPose.h"

class CMagicDraw : public CActionPose {
public:
    CMagicDraw(CAnimationSheet* sheet, CStatus* unit) : CActionPose(sheet, unit, "magicing") {}
};
