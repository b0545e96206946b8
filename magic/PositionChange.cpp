/*
 * Trades floors between the caster and the closest unit ahead, ally, foe or statue alike; when no
 * unit is in reach, the cast still ends, without effect.
 */
#include "magic/PositionChange.h"

#include <utility>

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"

CPositionChange::CPositionChange(CStatus* caster) : CMagic(caster) { CPositionChange::Init(); }

void CPositionChange::Init() {
    SetValues("場所入れ替え", "入替",
              "目の前5マス以内にいるユニット一体と場所を入れ替える。,ユニットがいない場合は失敗する。", 0, kNoElement,
              5, kNearestAhead, false);
}

void CPositionChange::Update() {
    if (caster) {
        for (int k = 1; k <= range; ++k) {
            // Counting from 1 leaves the caster out: from floor 3 facing up, floors 4 to 8 are
            // searched.
            if (CUnitBase* unit = UnitAt(caster->floor + Ahead() * k)) {
                // The search must stop here, because caster->floor has just changed and further
                // steps would count from the new floor.
                std::swap(caster->floor, unit->status->floor);
                break;
            }
        }
    }
    EndCast();
}
