// CBeginnerTowerInit: the set-up of beginner tower n from its stage file.
#pragma once

#include <array>
#include <string>

#include "kernel/GameObject.h"
#include "screens/BeginnerFiles.h"

class CBeginnerTowerInit : public CGameObject {
public:
    static constexpr int kLastStage = kLastBeginnerStage;
    static constexpr int kMaxFloors = 1000;
    static constexpr int kMaxHp = 100;  // the cap of her maximum hit points everywhere
    static constexpr int kMaxPower = 100;

    explicit CBeginnerTowerInit(int stage) : stage(stage) {}
    void Init() override;
    void Update() override;
    int stage;

private:
    void LoadStage();
};
