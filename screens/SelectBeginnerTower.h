// CSelectBeginnerTower: the select screen of beginner towers 1 to 25 with its
// sign board.
#pragma once

#include <array>

#include "kernel/GameObject.h"

class CButton;
class CDrawBeginnerTower;

class CSelectBeginnerTower : public CGameObject {
public:
    static constexpr int kTowers = 25;

    CSelectBeginnerTower();
    ~CSelectBeginnerTower() override;
    void Init() override;
    void Update() override;
    int selected = -1;

    std::array<CButton*, kTowers> stageButtons{};
    CButton* climbButton = nullptr;
    CButton* backButton = nullptr;
    CDrawBeginnerTower* board = nullptr;
};
