// CTowerInit: the set-up of a climb of the main tower ("towerOn"), new or
// resumed from the suspend file.
#pragma once

#include "kernel/GameObject.h"

class CTowerInit : public CGameObject {
public:
    CTowerInit(int floorCount, bool resume) : floorCount(floorCount), resume(resume) {}
    void Init() override;
    void Update() override;
    int floorCount;
    bool resume;
};
