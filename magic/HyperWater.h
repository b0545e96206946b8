// CHyperWater: "神の聖水", cures every condition of the caster and heals her fully.
#pragma once

#include "magic/Water.h"

class CHyperWater : public CWater {
public:
    explicit CHyperWater(CStatus* caster);
    void Init() override;
    void Update() override;
};
