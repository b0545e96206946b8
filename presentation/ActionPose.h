// CActionPose: the behaviour shared by the three action poses (attack, hit,
// magic): 16 frames of freeze for the logic while the pose plays on the
// unit's sheet in place of the unit's own drawing.
#pragma once

#include <string>

#include "battle/UnitBound.h"
#include "kernel/GameObject.h"

class CAnimationSheet;
class CStatus;

class CActionPose : public CDraw, public CUnitBound {
public:
    CActionPose(CAnimationSheet* sheet, CStatus* unit, const char* pose);
    ~CActionPose() override;
    CActionPose(const CActionPose&) = delete;
    CActionPose& operator=(const CActionPose&) = delete;

    void Init() override;
    void Draw() override;
    // The unit leaving the tower takes its poses with it.
    const CStatus* BoundTo() const override { return unit; }

    // Detaches every live pose that uses this sheet or this unit: it draws
    // nothing more and only runs out its countdown.
    static void Forget(const CAnimationSheet* sheet, const CStatus* unit);

    CAnimationSheet* sheet;
    CStatus* unit;
    int countdown = 0;
    const char* pose;
};
