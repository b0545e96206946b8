/*
 * Sets up a water enemy with just an attack and a walk.
 */
#include "enemies/WaterFairy.h"

#include "enemies/EnemyActions.h"
#include "presentation/AnimationSheet.h"

void CWaterFairy::Init() {
    // Must precede the tasks, as both are constructed from status.
    MakeStatus(2, 1, kWater, "レタ", "草が苦手。");
    sheet = new CAnimationSheet("data/Enemy/Water.png", 32, 32);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
