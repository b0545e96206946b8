/*
 * Sets up a fire enemy with only 2 hit points but power 15; its attack, number 1, is tried before
 * the move, number 5.
 */
#include "enemies/FireEvil.h"

#include "enemies/EnemyActions.h"
#include "presentation/AnimationSheet.h"

void CFireEvil::Init() {
    MakeStatus(2, 15, kFire, "炎魔", "爆発的な攻撃力を誇る。");
    sheet = new CAnimationSheet("data/Enemy/Enma.png", 64, 48);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
