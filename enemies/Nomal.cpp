/*
 * Sets up an enemy without an element, with 4 hit points and power 2, that tries an attack before
 * a move.
 */
#include "enemies/Nomal.h"

#include "enemies/EnemyActions.h"
#include "presentation/AnimationSheet.h"

void CNomal::Init() {
    MakeStatus(4, 2, kNoElement, "ノマル", "特筆すべき点無し。");
    sheet = new CAnimationSheet("data/Enemy/Nomal.png", 32, 64);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
