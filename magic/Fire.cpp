/*
 * Strikes the floor directly ahead and ends the cast in the same update.
 */
#include "magic/Fire.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "presentation/Effect_Fire.h"

CFire::CFire(CStatus* caster) : CMagic(caster) { CFire::Init(); }

void CFire::Init() { SetValues("火拳", "火拳", "目の前にいる敵に3のダメージを与える。", 3, kFire, 1, kAtRange, false); }

void CFire::Update() {
    if (caster) {
        int t = caster->floor + Ahead() * range;
        // Shown even when the floor is empty. The call is virtual, so a subclass can change the
        // effect and keep this Update.
        SpawnEffect(t);
        if (CUnitBase* unit = UnitAt(t)) unit->TakeDamage(power, element, caster);
    }
    EndCast();
}

void CFire::SpawnEffect(int t) {
    int x, y;
    EffectAnchor(t, x, y);
    AddEffect(new CEffect_Fire(x, y));
}
