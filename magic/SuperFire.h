// CSuperFire: "業火", 6 fire damage to whatever stands on the floor in front.
#pragma once

#include "magic/Fire.h"

class CSuperFire : public CFire {
public:
    explicit CSuperFire(CStatus* caster);
    void Init() override;
    // The blaze on floor t; it is placed lower on the screen than the floor's
    // surface when t lies above the caster.
    void SpawnEffect(int t) override;
};
