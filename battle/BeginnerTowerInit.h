// CBeginnerTowerInit: the set-up of beginner tower n from its stage file.
#pragma once

#include "kernel/GameObject.h"

class CBeginnerTowerInit : public CGameObject {
public:
    explicit CBeginnerTowerInit(int stage) : stage(stage) {}
    void Init() override;
    void Update() override;
    int stage;
};
