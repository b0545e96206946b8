/*
 * Sets up a water enemy with an attack, a walk and a water gun spell.
 */
#include "enemies/WaterArmy.h"

#include "enemies/EnemyActions.h"
#include "magic/WaterGun.h"
#include "presentation/AnimationSheet.h"

void CWaterArmy::Init() {
    MakeStatus(2, 3, kWater, "ネイビー", "時々5マス以内の敵に2の[水]ダメージを与える水鉄砲を放つ。");
    sheet = new CAnimationSheet("data/Enemy/Nabee.png", 48, 64);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    auto* waterGun = new CEnemyMagic(status, new CWaterGun(status), 0, 30, "ネイビーは水鉄砲を打ち上げた。");
    // Priority 0 goes ahead of the attack at 1 and the walk at 5, so adding it last does not delay
    // it.
    actions.AddTask(waterGun, 0, "magic", true);
    FinishSetUp();
}
