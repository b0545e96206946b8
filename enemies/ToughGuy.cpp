/*
 * Gives a plain enemy its status, its sheet and two tasks.
 */
#include "enemies/ToughGuy.h"

#include "enemies/EnemyActions.h"
#include "presentation/AnimationSheet.h"

void CToughGuy::Init() {
    MakeStatus(10, 5, kNoElement, "カタブツ", "特筆すべき点無し。,しいて言えば、堅い。");
    sheet = new CAnimationSheet("data/Enemy/ToughGuy.png", 64, 64);
    // The lower number is tried first: the attack at 1 comes before the walk at 5.
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
