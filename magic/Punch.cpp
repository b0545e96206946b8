/*
 * Strikes whatever unit stands on the one floor in front, then moves it away from the caster by
 * way of PushedFloor. An empty floor gets neither effect nor damage, but the cast still ends.
 */
#include "magic/Punch.h"

#include <algorithm>

#include "battle/Tower.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "presentation/Effect_Punch.h"

// Walks outward and stops before the first occupied floor: from 4 going up 3 with a unit on 7, it
// passes 5 and 6 and returns 6. Without a blocker, 9 going up 3 gives 12, which a tower of 10
// floors cuts to 10. With no tower only the lower limit of 1 holds.
int PushedFloor(int g, int dir, int steps) {
    int floor = g;
    for (int k = 1; k <= steps && !UnitAt(g + dir * k); ++k) floor = g + dir * k;
    CTower* tower = Tower();
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in
    // order.
    return std::clamp(floor, 1, std::max(tower ? tower->floorCount : floor, 1));
}

CPunch::CPunch(CStatus* caster) : CMagic(caster) { CPunch::Init(); }

void CPunch::Init() {
    SetValues("ブン殴り", "殴打", "目の前にいる敵に5のダメージを与える。,その衝撃で敵は3歩まで後ずさる。", 5,
              kNoElement, 1, kAtRange, false);
}

void CPunch::Update() {
    if (caster) {
        int t = caster->floor + Ahead() * range;
        if (CUnitBase* unit = UnitAt(t)) {
            int x, y;
            EffectAnchor(t, x, y);
            AddEffect(new CEffect_Punch(x, y));
            // The unit and its status are used again right after the damage, so TakeDamage must
            // leave both alive.
            unit->TakeDamage(power, element, caster);
            // Knocked back even when the blow was its last.
            unit->status->floor = PushedFloor(unit->status->floor, Ahead(), 3);
        }
    }
    EndCast();
}
