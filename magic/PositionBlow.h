// CPositionBlow: "吹き飛ばし" (internal name "Blow"), the first unit within 5
// floors ahead is blown up to 5 floors further on.
#pragma once

#include "magic/Magic.h"

class CPositionBlow : public CMagic {
public:
    explicit CPositionBlow(CStatus* caster);
    void Init() override;
    void Update() override;
};
