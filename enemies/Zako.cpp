/*
 * Sets up a simple enemy with one attack and one walk task.
 */
#include "enemies/Zako.h"

#include "enemies/EnemyActions.h"
#include "presentation/AnimationSheet.h"

void CZako::Init() {
    MakeStatus(2, 1, kNoElement, "ザロン", "特筆すべき点無し。");
    sheet = new CAnimationSheet("data/Enemy/Zako.png", 32, 32);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    // Comes last, when the status, sheet and tasks are all in place.
    FinishSetUp();
}
