// CMove: a move order: a walk ("move") or a displacement by magic
// ("magicmove"); takes effect when it runs, then removes itself.
#pragma once

#include "battle/Status.h"
#include "battle/UnitBound.h"
#include "kernel/GameObject.h"

class CMove : public CGameObject, public CUnitBound {
public:
    const CStatus* BoundTo() const override { return mover; }
    CMove(CStatus* mover, int distance, bool walk);
    void Update() override;

    CStatus* mover;
    int distance;
    int destinationFloor;
};
