/*
 * Sets up an enemy with 4 hit points and power 4 whose special strike has number 0 and chance 100,
 * so the plain attack at 1 gets its turn only when that cast does not happen, for instance under a
 * seal.
 */
#include "enemies/ElementKiller.h"

#include "enemies/EnemyActions.h"
#include "magic/KillElement.h"
#include "presentation/AnimationSheet.h"

void CElementKiller::Init() {
    MakeStatus(4, 4, kNoElement, "エキラ", "属性を持つ敵に対しては二倍のダメージを与え、,無属性に変えてしまう。");
    sheet = new CAnimationSheet("data/Enemy/Ekiller.png", 64, 64);
    auto* killer = new CEnemyMagic(status, new CKillElement(status), 0, 100, "");
    actions.AddTask(killer, 0, "attack", true);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
