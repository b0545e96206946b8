/*
 * Sets up a leaf enemy whose actions are tried from the lowest number up: magic 0, attack 3, move
 * 5. With chance 100, the attack matters when the cast is blocked, as by a seal.
 */
#include "enemies/Beginner_Karegi.h"

#include "enemies/EnemyActions.h"
#include "magic/Leaf.h"
#include "presentation/AnimationSheet.h"

void CBeginner_Karegi::Init() {
    MakeStatus(1, 1, kLeaf, "ハリボテ：カレギ", "3マス以内にいるユニットに1の[草]ダメージを与える。");
    sheet = new CAnimationSheet("data/Enemy/Karegi.png", 48, 64);
    auto* leaf = new CEnemyMagic(status, new CLeaf(status), 0, 100, "ハリボテは木の葉を放った。");
    actions.AddTask(leaf, 0, "magic", true);
    actions.AddTask(new CEnemyAttack(status), 3, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
