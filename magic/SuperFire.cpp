/*
 * A variant of CFire that brings its own values and its own effect, and leaves the casting itself
 * to the inherited Update.
 */
#include "magic/SuperFire.h"

#include "presentation/Effect_SuperFire.h"

CSuperFire::CSuperFire(CStatus* caster) : CFire(caster) { CSuperFire::Init(); }

void CSuperFire::Init() {
    SetValues("業火", "業火", "目の前にいる敵に6のダメージを与える。", 6, kFire, 1, kAtRange, false);
}

void CSuperFire::SpawnEffect(int t) {
    if (!caster) return;
    // Signed distance in floors: one above the caster shifts the effect by +64 and +8, one below
    // by -64 and -8.
    int d = t - caster->floor;
    AddEffect(new CEffect_SuperFire(caster->cellX + 64 * d, caster->cellY + 8 * d));
}
