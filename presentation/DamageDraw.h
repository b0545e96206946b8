// CDamageDraw: the "damaging" pose of a unit that takes damage.
#pragma once

#include "presentation/ActionPose.h"

class CDamageDraw : public CActionPose {
public:
    CDamageDraw(CAnimationSheet* sheet, CStatus* unit) : CActionPose(sheet, unit, "damaging") {}
};
