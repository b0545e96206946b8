/*
 * Damages units on both sides of the caster, working outwards, after showing the effects. Derived
 * kinds can replace SpawnEffect alone, since Update calls it virtually.
 */
#include "magic/LeafScatter.h"

#include "battle/Tower.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "presentation/Effect_LeafScatter.h"

CLeafScatter::CLeafScatter(CStatus* caster) : CMagic(caster) { CLeafScatter::Init(); }

void CLeafScatter::Init() {
    SetValues("葉散らし", "葉散", "前後2階分にいる敵全員に2のダメージを与える。", 2, kLeaf, 2, kBothSides, false);
}

void CLeafScatter::Update() {
    if (caster) {
        SpawnEffect();
        int f = caster->floor;
        for (int i = 1; i <= range; ++i) {
            // Floors are not checked against the tower here; a floor without a unit is simply
            // passed over.
            if (CUnitBase* unit = UnitAt(f + i)) unit->TakeDamage(power, element, caster);
            if (CUnitBase* unit = UnitAt(f - i)) unit->TakeDamage(power, element, caster);
        }
    }
    EndCast();
}

std::vector<int> CLeafScatter::FloorsAround(const CStatus* caster, int range) {
    std::vector<int> floors;
    CTower* tower = Tower();
    // Without a caster or tower the list is empty and callers show nothing. From floor 1 with
    // range 2, floors 0 and -1 drop out, leaving 2 and 3.
    if (!caster || !tower) return floors;
    for (int i = 1; i <= range; ++i)
        for (int t : {caster->floor + i, caster->floor - i})
            if (t >= 1 && t <= tower->floorCount) floors.push_back(t);
    return floors;
}

void CLeafScatter::SpawnEffect() {
    for (int t : FloorsAround(caster, range)) {
        int x, y;
        EffectAnchor(t, x, y);
        AddEffect(new CEffect_LeafScatter(x, y));
    }
}
