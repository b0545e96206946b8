/*
 * Hits the unit on the next floor ahead, doubling the blow and clearing its element if it has one.
 */
#include "magic/KillElement.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"

CKillElement::CKillElement(CStatus* caster) : CMagic(caster) { CKillElement::Init(); }

void CKillElement::Init() {
    // This copy of the caster's power serves the descriptor; Update reads the caster again, so
    // later changes count.
    SetValues("エレメントキラー", "", "目の前の敵が属性持ちの場合、発動。,二倍のダメージを与え、その属性を剥ぎ取る。",
              caster ? caster->power : 0, kNoElement, 1, kNearestAhead, false);
}

void CKillElement::Update() {
    if (caster) {
        // A weak caster starts from 1, so the doubled blow is 2.
        int amount = caster->conditions[kWeak] > 0 ? 1 : caster->power;
        if (CUnitBase* unit = UnitAt(caster->floor + Ahead())) {
            // Stripped before the blow: the hit itself is neutral.
            if (unit->status->element != kNoElement) {
                unit->status->element = kNoElement;
                amount *= 2;
            }
            unit->TakeDamage(amount, caster->element, caster);
        }
    }
    EndCast();
}
