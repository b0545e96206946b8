/*
 * Shows the effect on the floors in range inside the tower, then poisons the opponents found
 * there. No damage is dealt here.
 */
#include "magic/LeafPoison.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "magic/LeafScatter.h"
#include "presentation/Effect_Poison.h"

CLeafPoison::CLeafPoison(CStatus* caster) : CMagic(caster) { CLeafPoison::Init(); }

void CLeafPoison::Init() {
    SetValues("毒の花粉", "毒粉", "前後5マス以内の敵を毒状態にする。,致死には至らない。", 10, kLeaf, 5, kBothSides,
              true);
}

void CLeafPoison::Update() {
    if (caster) {
        for (int t : CLeafScatter::FloorsAround(caster, range)) {
            int x, y;
            EffectAnchor(t, x, y);
            AddEffect(new CEffect_Poison(x, y));
        }
        for (int i = 1; i <= range; ++i) {
            for (int t : {caster->floor + i, caster->floor - i}) {
                CUnitBase* unit = UnitAt(t);
                if (!unit || !unit->status) continue;
                int phase = unit->status->actPhase;
                // Phase 2 is skipped by this test, not through skipsStatues, so changing that flag
                // in Init would not change who is poisoned.
                if (phase == 2 || phase == caster->actPhase) continue;
                // Here power is the length of the poison, not a strength.
                unit->SetCondition(kPoison, power);
            }
        }
    }
    EndCast();
}
