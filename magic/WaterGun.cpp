/*
 * Aims at the one unit NearestTarget returns for the caster's direction and deals it water damage;
 * with no target in reach the cast just ends.
 */
#include "magic/WaterGun.h"

#include "battle/UnitBase.h"
#include "presentation/Effect_WaterGun.h"

CWaterGun::CWaterGun(CStatus* caster) : CMagic(caster) { CWaterGun::Init(); }

void CWaterGun::Init() {
    SetValues("撃ち水", "撃水", "前方5マス以内で一番近い敵に2のダメージ。", 2, kWater, 5, kNearestAhead, true);
}

void CWaterGun::Update() {
    if (CUnitBase* target = NearestTarget(Ahead())) {
        int x, y;
        // The position is taken before the damage, so the splash marks the floor where the target
        // was hit.
        EffectAnchor(target->status->floor, x, y);
        AddEffect(new CEffect_WaterGun(x, y));
        target->TakeDamage(power, element, caster);
    }
    EndCast();
}
