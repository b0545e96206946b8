/*
 * Sets up an enemy with a random element and cancels damage of that same element before the common
 * element rules see it.
 */
#include "enemies/Drain.h"

#include "enemies/EnemyActions.h"
#include "platform/Kit.h"
#include "presentation/AnimationSheet.h"

void CDrain::Init() {
    // Drawn first because MakeStatus fixes the element; Rand includes its upper bound, so this
    // gives 0 to 3.
    int element = kit().Random().Rand(3);
    MakeStatus(2, 2, element, "吸魔", "自分と同属性の攻撃・魔法による,ダメージを受けない。");
    sheet = new CAnimationSheet("data/Enemy/Kyuma.png", 48, 48);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}

// The amount is changed through the reference: a blow of 5 in the unit's own element becomes 0,
// while other elements go on to the base rules.
int CDrain::ApplyElement(int& amount, int element) {
    if (element == status->element) {
        amount = 0;
        return kUnrelated;
    }
    return CUnitBase::ApplyElement(amount, element);
}
