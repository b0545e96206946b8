// CWaterGun: "撃ち水", 2 water damage to the nearest unit of the other side
// within five floors ahead; statues are passed over.
#pragma once

#include "magic/Magic.h"

class CWaterGun : public CMagic {
public:
    explicit CWaterGun(CStatus* caster);
    void Init() override;
    void Update() override;
};
