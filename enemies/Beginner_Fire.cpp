/*
 * Sets up a fire enemy with 4 hit points, power 0 and an empty action list.
 */
#include "enemies/Beginner_Fire.h"

#include "presentation/AnimationSheet.h"

void CBeginner_Fire::Init() {
    MakeStatus(4, 0, kFire, "ハリボテ：エリフ", "水が弱点・草に耐性アリ。");
    sheet = new CAnimationSheet("data/Enemy/Flame.png", 32, 32);
    FinishSetUp();
}
