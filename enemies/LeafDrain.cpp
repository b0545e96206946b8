/*
 * Sets up a leaf enemy that tries a wail before its attack and move. With chance 60, rolls of 61
 * to 100 pass the turn on, as does a player out of range.
 */
#include "enemies/LeafDrain.h"

#include "enemies/EnemyActions.h"
#include "magic/MaxHpDrain.h"
#include "presentation/AnimationSheet.h"

void CLeafDrain::Init() {
    MakeStatus(3, 2, kLeaf, "バンシー", "2マス以内に響く泣き声を聞くと最大HPの最大値が1下がってしまう。");
    sheet = new CAnimationSheet("data/Enemy/bansy.png", 64, 64);
    auto* wail = new CEnemyMagic(status, new CMaxHpDrain(status), 0, 60, "バンシーは悲痛な泣き声を上げた！");
    actions.AddTask(wail, 0, "magic", true);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
