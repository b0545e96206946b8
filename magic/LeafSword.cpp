/*
 * Keeps CLeafScatter::Update and swaps in its own values and effect. Both the hits and the effects
 * follow range, so they widen together.
 */
#include "magic/LeafSword.h"

#include "presentation/Effect_LeafSword.h"

CLeafSword::CLeafSword(CStatus* caster) : CLeafScatter(caster) { CLeafSword::Init(); }

void CLeafSword::Init() {
    SetValues("雪月花", "雪月", "前後3階分にいる敵全員に4のダメージを与える。", 4, kLeaf, 3, kBothSides, false);
}

void CLeafSword::SpawnEffect() {
    for (int t : FloorsAround(caster, range)) {
        int x, y;
        EffectAnchor(t, x, y);
        AddEffect(new CEffect_LeafSword(x, y));
    }
}
