/*
 * Gives CFire's inherited cast its own values and effect.
 */
#include "magic/HyperFire.h"

#include "presentation/Effect_HyperFire.h"

CHyperFire::CHyperFire(CStatus* caster) : CFire(caster) { CHyperFire::Init(); }

void CHyperFire::Init() {
    SetValues("プロミネンス", "紅炎", "目の前にいる敵に10のダメージを与える。", 10, kFire, 1, kAtRange, false);
}

void CHyperFire::SpawnEffect(int t) {
    if (!caster) return;
    // Signed distance: from floor 5, floor 6 gives 1 and floor 4 gives -1, mirroring the shift.
    int d = t - caster->floor;
    AddEffect(new CEffect_HyperFire(caster->cellX + 64 * d, caster->cellY + 8 * d));
}
