// CGameOver: the defeat ("gameover"): it freezes the tower, waits for a click,
// registers the run (main tower) and hands over to the next screen.
#pragma once

#include <string>

#include "kernel/GameObject.h"

class CUnitBase;
class CStatus;
class CRecordResist;
class CGameOver : public CGameObject {
public:
    CGameOver(CUnitBase* player, CStatus* killer, int deathFloor);
    ~CGameOver() override;
    void Init() override;
    void Update() override;
    CUnitBase* player;
    CStatus* killer;
    CRecordResist* registration = nullptr;
    int deathFloor;
    int step = 0;
    int towerKind = 0;
    // Copied at once: the killer may leave the tower before the click.
    std::string killerName;
};
