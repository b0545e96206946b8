/*
 * Plays its effect on the floor in front and weakens the unit there, if one is found. UnitAt does
 * not ask for sides, so allies are hit as well.
 */
#include "magic/Trick.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "presentation/Effect_Trick.h"

CTrick::CTrick(CStatus* caster) : CMagic(caster) { CTrick::Init(); }

void CTrick::Init() {
    SetValues("悪戯", "悪戯", "目の前にいる敵を5ターンの間弱体状態にする。", 5, kLeaf, 1, kAtRange, false);
}

void CTrick::Update() {
    if (caster) {
        int t = caster->floor + Ahead() * range;
        int x, y;
        EffectAnchor(t, x, y);
        AddEffect(new CEffect_Trick(x, y));  // an empty floor too
        // The 5 set as power in Init is passed on as the number of turns.
        if (CUnitBase* unit = UnitAt(t)) unit->SetCondition(kWeak, power);
    }
    EndCast();
}
