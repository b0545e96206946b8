/*
 * Sets up a leaf enemy that tries a trick before its attack and move; chance 30 passes rolls of 1
 * to 30, so most turns go on to the attack.
 */
#include "enemies/Pixie.h"

#include "enemies/EnemyActions.h"
#include "magic/Trick.h"
#include "presentation/AnimationSheet.h"

void CPixie::Init() {
    MakeStatus(3, 2, kLeaf, "ピクシー", "時々目の前にいる敵を弱体化する。");
    sheet = new CAnimationSheet("data/Enemy/Pixie.png", 64, 72);
    auto* trick = new CEnemyMagic(status, new CTrick(status), 0, 30, "ピクシーはイタズラをした。");
    actions.AddTask(trick, 0, "magic", true);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
