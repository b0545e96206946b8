/*
 * Heals the caster through HealCaster, which subclasses share, and then ends the cast; the cure is
 * a switch on that helper.
 */
#include "magic/Water.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "presentation/Effect_Water.h"

CWater::CWater(CStatus* caster) : CMagic(caster) { CWater::Init(); }

void CWater::Init() { SetValues("癒しの水", "癒し", "自分の体力を15だけ回復する。", 15, kWater, 0, kSelf, false); }

void CWater::Update() {
    HealCaster(false);
    EndCast();
}

void CWater::HealCaster(bool cureAll) {
    if (!caster) return;
    if (cureAll) caster->conditions = {};
    // Healing belongs to the unit, not to the status, so the unit is looked up by floor; if none
    // is found, only the effect appears.
    if (CUnitBase* unit = UnitAt(caster->floor)) unit->Heal(power);
    AddEffect(new CEffect_Water(caster->cellX, caster->cellY));
}
