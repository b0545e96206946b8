// CTower: the climb's tower: its floor count, its kind (0 main, 1 beginner)
// and the beginner stage number. Registered as "tower".
#pragma once

#include "kernel/GameObject.h"

class CTower : public CGameObject {
public:
    CTower(int floorCount = 100, int towerKind = 0, int stage = 0)
        : floorCount(floorCount), towerKind(towerKind), stage(stage) {}
    int floorCount;
    int towerKind;
    int stage;
};

// The registered tower, or null.
CTower* Tower();
