// CGameClear: the clear check ("クリア判定") and the victory that follows it.
#pragma once

#include "kernel/GameObject.h"

class CUnitBase;
class CTower;
class CRecordResist;
class CGameClear : public CGameObject {
public:
    explicit CGameClear(CUnitBase* player) : player(player) {}
    ~CGameClear() override;
    void Init() override;
    void Update() override;
    CUnitBase* player;
    CTower* tower = nullptr;
    CRecordResist* registration = nullptr;
    int state = 0;
    int step = 0;
    int clearTime = 0;
    int towerKind = 0;
};
