/*
 * Walks the floors ahead, showing an effect and hitting whoever stands there. Derived kinds change
 * the values or SpawnEffect and keep this Update.
 */
#include "magic/Leaf.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "presentation/Effect_Leaf.h"

CLeaf::CLeaf(CStatus* caster) : CMagic(caster) { CLeaf::Init(); }

void CLeaf::Init() {
    SetValues("落花", "落花", "前方3階分にいる敵全員に1のダメージを与える。", 1, kLeaf, 3, kLineAhead, false);
}

void CLeaf::Update() {
    if (caster) {
        // No unit stops the line: from floor 5 facing up, range 3 covers 6, 7 and 8.
        for (int k = 1; k <= range; ++k) {
            int t = caster->floor + Ahead() * k;
            SpawnEffect(t);  // empty floors and floors off the tower too
            if (CUnitBase* unit = UnitAt(t)) unit->TakeDamage(power, element, caster);
        }
    }
    EndCast();
}

void CLeaf::SpawnEffect(int t) {
    int x, y;
    EffectAnchor(t, x, y);
    AddEffect(new CEffect_Leaf(x, y));
}
