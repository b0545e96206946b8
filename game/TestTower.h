// CTestTowerInit: a developer's tower of 20 floors, reachable before the
// title exists: ruz on floor 3 with Fire, Leaf and Water, a few enemies
// above her, learning from small tables. Started by `hiryo --test-tower`.
#pragma once

#include "kernel/GameObject.h"

class CTestTowerInit : public CGameObject {
public:
    static constexpr int kFloors = 20;
    static constexpr int kPlayerFloor = 3;
    void Init() override;
    void Update() override;
};

// The test tower's set-up as a task "towerOn" of the main task list.
void AddTestTower();

// A busy scene for benchmarks and reference images, set up at once on a
// 100-floor tower: ruz on floor 50 with eight magics, twelve enemies around
// her with conditions and element marks, the pointer on a magic (its
// tooltip and range preview), the enemy tooltip open and a full log.
void SetUpBusyScene();
