// CTrick: "悪戯", weakens whatever stands on the floor in front for 5 turns,
// friend or foe.
#pragma once

#include "magic/Magic.h"

class CTrick : public CMagic {
public:
    explicit CTrick(CStatus* caster);
    void Init() override;
    void Update() override;
};
