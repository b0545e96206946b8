/*
 * Sets up a leaf enemy with 3 hit points and power 1.
 */
#include "enemies/LeafFairy.h"

#include "enemies/EnemyActions.h"
#include "platform/Kit.h"
#include "presentation/AnimationSheet.h"

void CLeafFairy::Init() {
    MakeStatus(3, 1, kLeaf, "フェール", "炎に弱い。");
    // The roll runs from 1 to 100 and only 1 gives red; it changes the image alone, not the
    // numbers or the actions.
    bool red = kit().Random().Rand(99) + 1 <= 1;
    sheet = new CAnimationSheet(red ? "data/Enemy/RedLeaf.png" : "data/Enemy/Leaf.png", 32, 32);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
