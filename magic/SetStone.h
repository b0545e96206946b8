// CSetStone: "写し身の石像", sets a statue of ruz on the free floor in front,
// facing the way the caster faces.
#pragma once

#include "magic/Magic.h"

class CSetStone : public CMagic {
public:
    explicit CSetStone(CStatus* caster);
    void Init() override;
    void Update() override;
};
