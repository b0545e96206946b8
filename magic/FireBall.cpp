/*
 * Strikes a single floor three ahead of the caster; units on the floors between are neither hit
 * nor in the way.
 */
#include "magic/FireBall.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "presentation/Effect_FireBall.h"

CFireBall::CFireBall(CStatus* caster) : CMagic(caster) { CFireBall::Init(); }

void CFireBall::Init() {
    SetValues("火の玉", "火玉", "3マス前にいる敵に3のダメージを与える。", 3, kFire, 3, kAtRange, false);
}

void CFireBall::Update() {
    if (caster) {
        // With Ahead() at 1, a caster on floor 10 aims at floor 13.
        int t = caster->floor + Ahead() * range;
        if (CUnitBase* unit = UnitAt(t)) unit->TakeDamage(power, element, caster);
        int x, y;
        EffectAnchor(t, x, y);
        AddEffect(new CEffect_FireBall(x, y));  // after the hit
    }
    EndCast();
}
