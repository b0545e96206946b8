// CHyperFire: "プロミネンス", 10 fire damage to whatever stands on the floor in front.
#pragma once

#include "magic/Fire.h"

class CHyperFire : public CFire {
public:
    explicit CHyperFire(CStatus* caster);
    void Init() override;
    // The column of fire on floor t, placed as the blaze of CSuperFire.
    void SpawnEffect(int t) override;
};
