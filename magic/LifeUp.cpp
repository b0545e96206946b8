/*
 * Raises the caster's maximum hit points and shows a water effect on its cell.
 */
#include "magic/LifeUp.h"

#include <algorithm>

#include "presentation/Effect_Water.h"

CLifeUp::CLifeUp(CStatus* caster) : CMagic(caster) { CLifeUp::Init(); }

void CLifeUp::Init() { SetValues("増強", "増強", "自身のHPの最大値が2だけ上がる。", 2, kNoElement, 0, kSelf, false); }

void CLifeUp::Update() {
    if (caster) {
        AddEffect(new CEffect_Water(caster->cellX, caster->cellY));
        // The cap cuts the gain short: 99 + 2 ends at 100.
        caster->maxHp = std::min(caster->maxHp + power, 100);  // hit points stay as they are
    }
    EndCast();
}
