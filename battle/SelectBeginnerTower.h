// CSelectBeginnerTower: the select screen of beginner towers 1 to 25 with its
// sign board.
#pragma once

#include "kernel/GameObject.h"

class CSelectBeginnerTower : public CGameObject {
public:
    CSelectBeginnerTower();
    ~CSelectBeginnerTower() override;
    void Init() override;
    void Update() override;
    int selected = -1;
};
