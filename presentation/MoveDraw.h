// CMoveDraw: the 16-frame glide of a unit's drawing to its new floor, with
// the walking poses when the move is a walk.
#pragma once

#include "battle/UnitBound.h"
#include "kernel/GameObject.h"

class CAnimationSheet;
class CStatus;
class CUnitDraw;

class CMoveDraw : public CDraw, public CUnitBound {
public:
    CMoveDraw(int fromFloor, int toFloor, CUnitDraw* unitDraw, CStatus* unit, CAnimationSheet* sheet);
    ~CMoveDraw() override;
    CMoveDraw(const CMoveDraw&) = delete;
    CMoveDraw& operator=(const CMoveDraw&) = delete;

    void Init() override;
    void Draw() override;
    // The unit leaving the tower takes its glide with it.
    const CStatus* BoundTo() const override { return unit; }

    // Detaches every live glide of that unit drawing (it is going away).
    static void Forget(const CUnitDraw* unitDraw);

    int fromFloor, toFloor;
    CUnitDraw* unitDraw;
    int startX = 0, startY = 0, targetX = 0, targetY = 0;
    CStatus* unit;
    float stepX = 0, stepY = 0, curX = 0, curY = 0;
    int framesLeft = 0;
    CAnimationSheet* sheet;
    bool finished = false;  // no tower, or detached: removes itself at its next draw
};
