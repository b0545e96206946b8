// CFireBall: "火の玉", 3 fire damage to whatever stands exactly three floors ahead.
#pragma once

#include "magic/Magic.h"

class CFireBall : public CMagic {
public:
    explicit CFireBall(CStatus* caster);
    void Init() override;
    void Update() override;
};
