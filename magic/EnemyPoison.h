// CEnemyPoison: "毒水", the poison spit of the enemies: 7 turns of poison
// for whatever stands in front of the caster. No internal name.
#pragma once

#include "magic/Magic.h"

class CEnemyPoison : public CMagic {
public:
    explicit CEnemyPoison(CStatus* caster);
    void Init() override;
    void Update() override;
};
