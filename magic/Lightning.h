// CLightning: "ライトニング", 5 damage to every unit within 6 floors on both
// sides, after which the caster dozes off for 3 turns.
#pragma once

#include "magic/Magic.h"

class CLightning : public CMagic {
public:
    explicit CLightning(CStatus* caster);
    void Init() override;
    void Update() override;
};
