/*
 * Sets up a water enemy with 2 hit points and a single action: chance 100 in mode 0 casts whenever
 * the unsealed enemy finds the player within the magic's range.
 */
#include "enemies/Beginner_Army.h"

#include "enemies/EnemyActions.h"
#include "magic/WaterGun.h"
#include "presentation/AnimationSheet.h"

void CBeginner_Army::Init() {
    MakeStatus(2, 0, kWater, "ハリボテ：ネイビー", "5マス以内にいるユニットに2の[水]ダメージを与える。");
    sheet = new CAnimationSheet("data/Enemy/Nabee.png", 48, 64);
    auto* waterGun = new CEnemyMagic(status, new CWaterGun(status), 0, 100, "ハリボテは水鉄砲を撃った。");
    actions.AddTask(waterGun, 0, "magic", true);
    FinishSetUp();
}
