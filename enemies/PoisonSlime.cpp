/*
 * Sets up a water enemy with 6 hit points but power 1. Its spell comes first with chance 40, so
 * rolls of 41 to 100 leave the turn to the attack or move.
 */
#include "enemies/PoisonSlime.h"

#include "enemies/EnemyActions.h"
#include "magic/EnemyPoison.h"
#include "presentation/AnimationSheet.h"

void CPoisonSlime::Init() {
    MakeStatus(6, 1, kWater, "ソピノ", "目の前にいると時々毒状態にする水を放つ。");
    sheet = new CAnimationSheet("data/Enemy/sophino.png", 64, 64);
    auto* spit = new CEnemyMagic(status, new CEnemyPoison(status), 0, 40, "ソピノは紫色の液体を吐いた！");
    actions.AddTask(spit, 0, "magic", true);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
