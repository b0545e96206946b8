/*
 * Sets up a water enemy with 4 hit points, power 0 and no actions.
 */
#include "enemies/Beginner_Water.h"

#include "presentation/AnimationSheet.h"

void CBeginner_Water::Init() {
    MakeStatus(4, 0, kWater, "ハリボテ：レタ", "草が弱点・炎に耐性アリ。");
    sheet = new CAnimationSheet("data/Enemy/Water.png", 32, 32);
    FinishSetUp();
}
