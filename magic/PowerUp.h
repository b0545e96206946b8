// CPowerUp: "鋼の拳", the caster's power rises by 1, up to 5.
#pragma once

#include "magic/Magic.h"

class CPowerUp : public CMagic {
public:
    explicit CPowerUp(CStatus* caster);
    void Init() override;
    void Update() override;
};
