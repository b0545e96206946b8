/*
 * Picks one target through NearestTarget, shows the water effect at its floor and puts it to
 * sleep; without a target only the end of the cast remains.
 */
#include "magic/Sleep.h"

#include "battle/UnitBase.h"
#include "presentation/Effect_Water.h"

CSleep::CSleep(CStatus* caster) : CMagic(caster) { CSleep::Init(); }

void CSleep::Init() {
    SetValues("おやすみグッナイ", "睡眠", "目の前5マス以内で一番近い敵を眠らせる。", 10, kWater, 5, kNearestAhead,
              true);
}

void CSleep::Update() {
    if (CUnitBase* target = NearestTarget(Ahead())) {
        int x, y;
        EffectAnchor(target->status->floor, x, y);
        AddEffect(new CEffect_Water(x, y));
        // Here power counts turns, not damage.
        target->SetCondition(kSleep, power);
    }
    EndCast();
}
