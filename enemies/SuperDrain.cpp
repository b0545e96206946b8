/*
 * Sets up an enemy whose element starts random and then follows the blows it takes, so each hit
 * decides what the next can do.
 */
#include "enemies/SuperDrain.h"

#include "enemies/EnemyActions.h"
#include "platform/Kit.h"
#include "presentation/AnimationSheet.h"

void CSuperDrain::Init() {
    int element = kit().Random().Rand(3);
    MakeStatus(6, 8, element, "ギタイマ",
               "受けた攻撃・魔法と同じ属性になる。,また、自分と同属性の攻撃・魔法による,ダメージを受けない。");
    sheet = new CAnimationSheet("data/Enemy/SuperDrain.png", 64, 64);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}

int CSuperDrain::ApplyElement(int& amount, int element) {
    // Returns before the base runs, so a matching blow costs nothing and leaves the element as it
    // was. This holds for kNoElement too, once such a blow has landed.
    if (element == status->element) {
        amount = 0;
        return kUnrelated;
    }
    // Judged against the old element, so this must come before the change below. A first kFire
    // blow can hurt; a second one then matches and gives 0.
    int affinity = CUnitBase::ApplyElement(amount, element);
    status->element = element;
    return affinity;
}
