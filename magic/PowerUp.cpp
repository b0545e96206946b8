/*
 * Adds one point to the caster's own power per cast until it stands at 5; at the limit the effect
 * still plays and the cast still ends.
 */
#include "magic/PowerUp.h"

#include "presentation/Effect_Water.h"

CPowerUp::CPowerUp(CStatus* caster) : CMagic(caster) { CPowerUp::Init(); }

void CPowerUp::Init() {
    SetValues("鋼の拳", "鋼拳", "自身の力が1だけ上昇する。,最大値は5。", 1, kNoElement, 0, kSelf, false);
}

void CPowerUp::Update() {
    if (caster) {
        AddEffect(new CEffect_Water(caster->cellX, caster->cellY));
        // Two different values: caster->power is the caster's stat, the bare power is this spell's
        // 1. So 4 becomes 5, and 5 stays.
        if (caster->power < 5) caster->power += power;
    }
    EndCast();
}
