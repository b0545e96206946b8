// CTestTowerInit: a developer's tower of 20 floors, reachable before the
// title exists: ruz on floor 3 with Fire, Leaf and Water, a few enemies
// above her, learning from small tables. Started by `hiryo --test-tower`.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kernel/GameObject.h"

// What stands on the test tower; empty lists mean the usual line-up.
struct TestTowerLayout {
    std::vector<std::pair<std::string, int>> enemies;  // kind name, floor
    std::vector<std::string> magics;                   // internal names, at most 10
    int playerHp = 10;
};

class CTestTowerInit : public CGameObject {
public:
    static constexpr int kFloors = 20;
    static constexpr int kPlayerFloor = 3;
    explicit CTestTowerInit(TestTowerLayout layout = {}) : layout(std::move(layout)) {}
    void Init() override;
    void Update() override;
    TestTowerLayout layout;
};

// The test tower's set-up as a task "towerOn" of the main task list.
void AddTestTower(const TestTowerLayout& layout = {});
// Reads "--enemy KIND:FLOOR", "--magic NAME" and "--hp N" into the layout;
// false (with a line on stderr) for a malformed value or an unknown name.
bool ParseTestTowerArgument(const std::string& option, const std::string& value, TestTowerLayout& layout);

// A busy scene for benchmarks and reference images, set up at once on a
// 100-floor tower: ruz on floor 50 with eight magics, twelve enemies around
// her with conditions and element marks, the pointer on a magic (its
// tooltip and range preview), the enemy tooltip open and a full log.
void SetUpBusyScene();
