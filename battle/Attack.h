// CAttack: an attack order: hits whatever stands in front of the attacker
// when it runs ("attack", priority 300), then removes itself.
#pragma once

#include "battle/Status.h"
#include "battle/UnitBound.h"
#include "kernel/GameObject.h"

class CUnitBase;

class CAttack : public CGameObject, public CUnitBound {
public:
    const CStatus* BoundTo() const override { return attacker; }
    explicit CAttack(CStatus* attacker);
    void Update() override;

    CStatus* attacker;
    CUnitBase* target = nullptr;
    int targetFloor;
};
