#include "magic/HalfSlash.h"

#include "battle/UnitBase.h"

CHalfSlash::CHalfSlash(CStatus* caster) : CMagic(caster) { CHalfSlash::Init(); }

void CHalfSlash::Init() {
    SetValues("ハーフスラッシュ", "",
              "2マス以内にいる敵のHPを半分にする。,また、トドメを刺せる体力ならばトドメを刺す。", 0, kNoElement, 2,
              kNearestAhead, false);
}

void CHalfSlash::Update() {
    if (CUnitBase* target = caster ? NearestTarget(Ahead()) : nullptr) {
        int half = target->status->hp / 2;
        power = half;
        // What an ordinary blow would do, asked of the target itself (which may
        // change its element in answer, as a real hit would).
        int test = caster->power;
        target->ApplyElement(test, caster->element);
        if (half < test)
            target->TakeDamage(caster->power, caster->element, caster);
        else
            target->TakeDamage(half, kNoElement, caster);
    }
    EndCast();
}
