/*
 * Pushes the first unit ahead further away and deals no damage; power is the distance passed to
 * PushedFloor.
 */
#include "magic/PositionBlow.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "magic/Punch.h"

CPositionBlow::CPositionBlow(CStatus* caster) : CMagic(caster) { CPositionBlow::Init(); }

void CPositionBlow::Init() {
    SetValues("吹き飛ばし", "吹飛", "目の前5マス以内にいる敵一体を5マス先まで吹き飛ばす。", 5, kNoElement, 5,
              kNearestAhead, false);
}

void CPositionBlow::Update() {
    if (caster) {
        for (int k = 1; k <= range; ++k) {
            // Any unit counts, the caster's own side included, unlike NearestTarget.
            if (CUnitBase* unit = UnitAt(caster->floor + Ahead() * k)) {
                unit->status->floor = PushedFloor(unit->status->floor, Ahead(), power);
                // Without this, other units in range would be pushed too.
                break;
            }
        }
    }
    EndCast();
}
