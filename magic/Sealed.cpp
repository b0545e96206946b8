/*
 * Walks the floors ahead from near to far and puts the seal on each opposing unit found there,
 * with one effect per unit.
 */
#include "magic/Sealed.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "presentation/Effect_Sealed.h"

CSealed::CSealed(CStatus* caster) : CMagic(caster) { CSealed::Init(); }

void CSealed::Init() {
    SetValues("魔封じの魔法", "魔封", "目の前5マス以内の敵全員の魔法を封じる。", 5, kNoElement, 5, kLineAhead, true);
}

void CSealed::Update() {
    if (caster) {
        for (int k = 1; k <= range; ++k) {
            int t = caster->floor + Ahead() * k;
            // Goes through the whole unit list instead of asking UnitAt, so that several units
            // sharing a floor are all sealed.
            for (CUnitBase* unit : Units()) {
                const CStatus* s = unit->status;
                // actPhase tells the sides apart: units with the caster's value are allies, and
                // those with 2 are skipped whoever casts.
                if (!s || s->floor != t || s->actPhase == 2 || s->actPhase == caster->actPhase) continue;
                int x, y;
                EffectAnchor(t, x, y);
                AddEffect(new CEffect_Sealed(x, y));
                // The spell's power serves as the duration, 5 turns.
                unit->SetCondition(kSeal, power);
            }
        }
    }
    EndCast();
}
