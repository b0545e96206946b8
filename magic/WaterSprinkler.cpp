/*
 * Strikes up to two targets, one on each side of the caster, whichever way she faces. Either side
 * may be empty without affecting the other.
 */
#include "magic/WaterSprinkler.h"

#include "battle/UnitBase.h"
#include "presentation/Effect_WaterGun.h"

CWaterSprinkler::CWaterSprinkler(CStatus* caster) : CMagic(caster) { CWaterSprinkler::Init(); }

void CWaterSprinkler::Init() {
    SetValues("スプリンクラー", "スプ", "前後5マス以内で一番近い敵にそれぞれ4のダメージ。", 4, kWater, 5,
              kNearestEachSide, true);
}

void CWaterSprinkler::Update() {
    // Both are chosen before any damage falls, so the first hit cannot change the second choice.
    CUnitBase* targets[] = {NearestTarget(+1), NearestTarget(-1)};  // the side above first
    for (CUnitBase* target : targets) {
        if (!target) continue;
        int x, y;
        EffectAnchor(target->status->floor, x, y);
        AddEffect(new CEffect_WaterGun(x, y));
    }
    // A second pass, so both splashes are added before either hit lands.
    for (CUnitBase* target : targets)
        if (target) target->TakeDamage(power, element, caster);
    EndCast();
}
