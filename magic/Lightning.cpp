/*
 * Flashes the screen, queues the bolts, damages both sides and then puts the caster to sleep. The
 * hits have their own pass, so the bolts are all requested before the first one lands.
 */
#include "magic/Lightning.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "presentation/Effect_Lightning.h"

CLightning::CLightning(CStatus* caster) : CMagic(caster) { CLightning::Init(); }

void CLightning::Init() {
    SetValues("ライトニング", "雷撃", "前後6階分にいる敵全員に5のダメージを与える。,その後、しばらく仮眠をとる。", 5,
              kNoElement, 6, kBothSides, false);
}

void CLightning::Update() {
    if (caster) {
        int f = caster->floor;
        AddWhiteFlash();
        // A bolt on every floor of the range, inside the tower or not.
        for (int i = 1; i <= range; ++i)
            for (int t : {f + i, f - i}) {
                int x, y;
                EffectAnchor(t, x, y);
                AddEffect(new CEffect_Lightning(x, y));
            }
        // No side is tested, so allies and statues are hit too. From floor 3 the range runs up to
        // 9 and down to -3.
        for (int i = 1; i <= range; ++i)
            for (int t : {f + i, f - i})
                if (CUnitBase* unit = UnitAt(t)) unit->TakeDamage(power, element, caster);
        caster->conditions[kSleep] = 3;  // the nap, without a message
    }
    EndCast();
}
