/*
 * Sets up an enemy with no special powers, just an attack and a walk.
 */
#include "enemies/Zakest.h"

#include "enemies/EnemyActions.h"
#include "presentation/AnimationSheet.h"

void CZakest::Init() {
    MakeStatus(1, 1, kNoElement, "ノーマ", "特筆すべき点無し。");
    sheet = new CAnimationSheet("data/Enemy/Zakest.png", 32, 32);
    // Swapping this with the next line would change nothing, since priorities 1 and 5 differ.
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
