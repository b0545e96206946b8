/*
 * Sets up a leaf enemy with 4 hit points, power 0 and no actions.
 */
#include "enemies/Beginner_Leaf.h"

#include "presentation/AnimationSheet.h"

void CBeginner_Leaf::Init() {
    MakeStatus(4, 0, kLeaf, "ハリボテ：フェール", "炎が弱点・水に耐性アリ。");
    sheet = new CAnimationSheet("data/Enemy/Leaf.png", 32, 32);
    FinishSetUp();
}
