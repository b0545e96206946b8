// CFireWall: "炎の壁", 6 fire damage to the units right above and right
// below the caster; 12 to each when both are there. It shows its own walls
// of fire, not the scatter family's effect.
#pragma once

#include "magic/LeafScatter.h"

class CFireWall : public CLeafScatter {
public:
    explicit CFireWall(CStatus* caster);
    void Init() override;
    void Update() override;
};
