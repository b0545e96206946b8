/*
 * Poisons the unit one floor ahead, and ends the cast even when nobody stands there.
 */
#include "magic/EnemyPoison.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"

CEnemyPoison::CEnemyPoison(CStatus* caster) : CMagic(caster) { CEnemyPoison::Init(); }

void CEnemyPoison::Init() {
    SetValues("毒水", "", "目の前にいる敵を7ターンの間毒状態にする。", 7, kWater, 1, kNearestAhead, false);
}

void CEnemyPoison::Update() {
    // Here power is the number of turns, not damage.
    if (caster)
        if (CUnitBase* unit = UnitAt(caster->floor + Ahead() * range)) unit->SetCondition(kPoison, power);
    EndCast();
}
