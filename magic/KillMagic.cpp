/*
 * Hits the unit on the next floor ahead, twice as hard if it is on the player's side and a magic
 * is held.
 */
#include "magic/KillMagic.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "magic/MagicPool.h"

CKillMagic::CKillMagic(CStatus* caster) : CMagic(caster) { CKillMagic::Init(); }

void CKillMagic::Init() {
    SetValues("マジックキラー", "", "目の前の敵が魔法持ちの場合、発動。,二倍のダメージを与える。",
              caster ? caster->power : 0, kNoElement, 1, kNearestAhead, false);
}

void CKillMagic::Update() {
    if (caster) {
        // Weakness replaces the power before the doubling, giving 1 or 2.
        int amount = caster->conditions[kWeak] > 0 ? 1 : caster->power;
        if (CUnitBase* unit = UnitAt(caster->floor + Ahead())) {
            if (unit->status->actPhase == 0) {
                // A unit without a pool of its own is judged by the registered player pool.
                const CMagicPool* pool = unit->magicPool ? unit->magicPool : PlayerMagic();
                if (pool && pool->Count() > 0) amount *= 2;
            }
            unit->TakeDamage(amount, caster->element, caster);
        }
    }
    EndCast();
}
