// CAttackDraw: the "attacking" pose of the player's normal attack.
#pragma once

#include "presentation/ActionPose.h"

class CAttackDraw : public CActionPose {
public:
    CAttackDraw(CAnimationSheet* sheet, CStatus* unit) : CActionPose(sheet, unit, "attacking") {}
};
