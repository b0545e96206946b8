// CLifeUp: "増強", the caster's maximum hit points rise by 2, up to 100.
#pragma once

#include "magic/Magic.h"

class CLifeUp : public CMagic {
public:
    explicit CLifeUp(CStatus* caster);
    void Init() override;
    void Update() override;
};
