/*
 * Strips the element from units around the caster and hurts each one, all in a single update that
 * then ends the cast.
 */
#include "magic/ElementPurge.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"

CElementPurge::CElementPurge(CStatus* caster) : CMagic(caster) { CElementPurge::Init(); }

void CElementPurge::Init() {
    SetValues("属性解放", "解放",
              "前後5階分にいる無属性の敵全員の属性を無属性にする。,その時の衝撃で3のダメージを与える。", 3, kNoElement,
              5, kBothSides, false);
}

void CElementPurge::Update() {
    if (caster) {
        AddWhiteFlash();
        // Starts at 1, so the caster's own floor is left out, and works outwards from the nearest
        // floors.
        for (int i = 1; i <= range; ++i)
            for (int t : {caster->floor + i, caster->floor - i}) {
                CUnitBase* unit = UnitAt(t);
                if (!unit || unit->status->element == kNoElement) continue;
                // The hit lands while the unit still has its element.
                unit->TakeDamage(power, kNoElement, caster);
                unit->status->element = kNoElement;
            }
    }
    EndCast();
}
