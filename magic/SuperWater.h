// CSuperWater: "女神の水", cures every condition of the caster and heals her by 25.
#pragma once

#include "magic/Water.h"

class CSuperWater : public CWater {
public:
    explicit CSuperWater(CStatus* caster);
    void Init() override;
    void Update() override;
};
