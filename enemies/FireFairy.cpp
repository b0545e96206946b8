/*
 * Sets up a fire enemy with 1 hit point and power 3, using the same sheet as CBeginner_Fire but
 * with an attack and a move.
 */
#include "enemies/FireFairy.h"

#include "enemies/EnemyActions.h"
#include "presentation/AnimationSheet.h"

void CFireFairy::Init() {
    MakeStatus(1, 3, kFire, "エリフ", "水が弱点。");
    sheet = new CAnimationSheet("data/Enemy/Flame.png", 32, 32);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
