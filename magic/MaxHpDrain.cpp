/*
 * Lowers the maximum hit points of the nearest opponent ahead by writing its status directly,
 * without TakeDamage.
 */
#include "magic/MaxHpDrain.h"

#include <algorithm>

#include "battle/UnitBase.h"

CMaxHpDrain::CMaxHpDrain(CStatus* caster) : CMagic(caster) { CMaxHpDrain::Init(); }

void CMaxHpDrain::Init() {
    SetValues("エナジードレイン", "", "2マス以内にいる敵の最大HPを1減らしてしまう。", 1, kLeaf, 2, kNearestAhead,
              false);
}

void CMaxHpDrain::Update() {
    // Statues count as opponents here.
    if (CUnitBase* target = caster ? NearestTarget(Ahead()) : nullptr) {
        CStatus* s = target->status;
        // The maximum stops at 1. Hit points fall only when above it: 20/20 becomes 19/19, but
        // 12/20 becomes 12/19.
        s->maxHp = std::clamp(s->maxHp - power, 1, 100);
        s->hp = std::min(s->hp, s->maxHp);
    }
    EndCast();
}
