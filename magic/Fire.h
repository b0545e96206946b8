// CFire: "火拳", 3 fire damage to whatever stands on the floor in front.
// The head of the fire family, whose members differ by values and effect.
#pragma once

#include "magic/Magic.h"

class CFire : public CMagic {
public:
    explicit CFire(CStatus* caster);
    void Init() override;
    void Update() override;
    // The family's effect on target floor t.
    virtual void SpawnEffect(int t);
};
