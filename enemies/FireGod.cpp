/*
 * Sets up a fire enemy with 6 hit points and power 40; FinishSetUp copies the large sheet's cell
 * size into the status.
 */
#include "enemies/FireGod.h"

#include "enemies/EnemyActions.h"
#include "presentation/AnimationSheet.h"

void CFireGod::Init() {
    MakeStatus(6, 40, kFire, "ホガミ", "破壊的な破壊力を誇る。");
    sheet = new CAnimationSheet("data/Enemy/Firegod.png", 96, 128);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
