// CUnitDead: the fall of a unit ("dead", priority 1000): the message, the
// magic the player may learn, the counters, then the unit leaves the tower
// (or, for the player, the game over begins).
#pragma once

#include "battle/Status.h"
#include "battle/UnitBound.h"
#include "kernel/GameObject.h"

class CUnitBase;

class CUnitDead : public CGameObject, public CUnitBound {
public:
    const CStatus* BoundTo() const override;
    CUnitDead(CUnitBase* unit, CStatus* killer) : unit(unit), killer(killer) {}
    void Update() override;

    CUnitBase* unit;
    CStatus* killer;
    bool running = false;  // once running it removes the unit and itself
};
