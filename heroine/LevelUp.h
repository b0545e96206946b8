// CLevelUp: a fallen keeper's gift ("levelup", priority 100): more hit
// points, power and a magic slot at once, then the new level's music once
// the jingle has ended.
#pragma once

#include "battle/Status.h"
#include "battle/UnitBound.h"
#include "kernel/GameObject.h"

class CMagicPool;

class CLevelUp : public CGameObject, public CUnitBound {
public:
    const CStatus* BoundTo() const override { return player; }
    CLevelUp();
    void Init() override;
    void Update() override;

    CStatus* player;
    CMagicPool* pool;
};
