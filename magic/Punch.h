// CPunch: "ブン殴り", 5 damage to the unit in front, which then staggers
// back up to 3 floors, even when the blow killed it.
#pragma once

#include "magic/Magic.h"

class CPunch : public CMagic {
public:
    explicit CPunch(CStatus* caster);
    void Init() override;
    void Update() override;
};

// Where a unit on floor g ends when pushed up to steps floors in direction
// dir (+1 up, -1 down): the last free floor before the first occupied one,
// kept within the tower.
int PushedFloor(int g, int dir, int steps);
