/*
 * Sets up an enemy whose seal, attack and walk tasks all work from one status, which is made
 * first.
 */
#include "enemies/SealEnemy.h"

#include "enemies/EnemyActions.h"
#include "magic/Sealed.h"
#include "presentation/AnimationSheet.h"

void CSealEnemy::Init() {
    MakeStatus(3, 2, kNoElement, "フーマ", "目の前5マス以内にいる敵の魔法を封印する。");
    sheet = new CAnimationSheet("data/Enemy/huuma.png", 64, 64);
    auto* seal = new CEnemyMagic(status, new CSealed(status), 0, 15, "フーマは不思議な舞を踊った！");
    // Seal and attack share priority 1, so adding the seal first is what puts it ahead.
    actions.AddTask(seal, 1, "attack", true);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
