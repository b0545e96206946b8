/*
 * Strikes the units on the two floors next to the caster with one shared amount. Both are looked
 * up before either is hit, so the first blow can't alter the doubling for the second.
 */
#include "magic/FireWall.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "presentation/Effect_FireWall.h"

CFireWall::CFireWall(CStatus* caster) : CLeafScatter(caster) { CFireWall::Init(); }

void CFireWall::Init() {
    SetValues("炎の壁", "炎壁", "前後それぞれの敵に6のダメージを与える。,囲まれている時、ダメージは倍になる。", 6,
              kFire, 1, kBothSides, false);
}

void CFireWall::Update() {
    if (caster) {
        CUnitBase* above = UnitAt(caster->floor + 1);
        CUnitBase* below = UnitAt(caster->floor - 1);
        // Needs both neighbours, of whatever side; a lone one takes the plain power.
        bool surrounded = above && below;
        int amount = surrounded ? 2 * power : power;
        if (surrounded) AddWhiteFlash();
        AddEffect(new CEffect_FireWall(caster->cellX + 64, caster->cellY + 8));
        AddEffect(new CEffect_FireWall(caster->cellX - 64, caster->cellY - 8));
        if (above) above->TakeDamage(amount, element, caster);
        if (below) below->TakeDamage(amount, element, caster);
    }
    EndCast();
}
