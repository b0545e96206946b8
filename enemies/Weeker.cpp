/*
 * Sets up an attacking and walking enemy whose element is rewritten after each blow, so one hit
 * shapes how the next is judged.
 */
#include "enemies/Weeker.h"

#include "enemies/EnemyActions.h"
#include "presentation/AnimationSheet.h"

void CWeeker::Init() {
    MakeStatus(3, 2, kNoElement, "ジャクマ",
               "受けた攻撃・魔法の属性が苦手な属性になってしまう。,ただし、無属性の攻撃を受けたときは無属性となる。");
    sheet = new CAnimationSheet("data/Enemy/jakuma.png", 32, 64);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}

int CWeeker::ApplyElement(int& amount, int element) {
    // The blow is judged before the element changes; the other way round, a first kFire blow would
    // already meet kLeaf.
    int affinity = CUnitBase::ApplyElement(amount, element);
    // The element the blow's element beats.
    switch (element) {
    case kFire: status->element = kLeaf; break;
    case kWater: status->element = kFire; break;
    case kLeaf: status->element = kWater; break;
    case kNoElement: status->element = kNoElement; break;
    // A value outside the four cases leaves the element as it was.
    default: break;
    }
    return affinity;
}
