/*
 * Places a new unit called "Stone" on the next floor in the caster's direction, built through a
 * battle hook so that this spell needs no knowledge of the concrete unit class.
 */
#include "magic/SetStone.h"

#include "battle/BattleHooks.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"

CSetStone::CSetStone(CStatus* caster) : CMagic(caster) { CSetStone::Init(); }

void CSetStone::Init() {
    SetValues("写し身の石像", "写身", "目の前にHPが10の石像を置く。,置く場所に何かあった場合、失敗する。", 5,
              kNoElement, 1, kAtRange, false);
}

void CSetStone::Update() {
    if (caster) {
        // From floor 4 facing down, t is 3. Without a newUnit hook PlaceUnit is handed null, and
        // the direction is copied only when it returns a unit.
        int t = caster->floor + Ahead() * range;
        // A taken floor, or one outside the tower, leaves no statue.
        if (!UnitAt(t))
            if (CUnitBase* stone =
                    PlaceUnit(BattleHook().newUnit ? BattleHook().newUnit("Stone") : nullptr, t, "Stone"))
                stone->status->direction = caster->direction;
    }
    EndCast();
}
