/*
 * Raises the caster's maximum hit points and then heals the unit on her floor, so that the heal
 * reaches the new maximum and not the old one.
 */
#include "magic/RareLifeUp.h"

#include <algorithm>

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "presentation/Effect_Water.h"

CRareLifeUp::CRareLifeUp(CStatus* caster) : CMagic(caster) { CRareLifeUp::Init(); }

void CRareLifeUp::Init() {
    SetValues("超増強", "超強", "自身のHPの最大値が5だけ上がる。,ついでに、体力が全快する。", 5, kNoElement, 0, kSelf,
              false);
}

void CRareLifeUp::Update() {
    if (caster) {
        // 98 + 5 is held at 100; a maximum already above 100 would come down to it.
        caster->maxHp = std::min(caster->maxHp + power, 100);
        // 999 lies above any maximum the line before can leave, so it stands for a full heal.
        if (CUnitBase* unit = UnitAt(caster->floor)) unit->Heal(999);
        AddEffect(new CEffect_Water(caster->cellX, caster->cellY));
    }
    EndCast();
}
