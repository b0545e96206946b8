/*
 * Sets up an enemy with a blowing spell, an attack and a walk, all built on the same status.
 */
#include "enemies/Tornado.h"

#include "enemies/EnemyActions.h"
#include "magic/PositionBlow.h"
#include "presentation/AnimationSheet.h"

void CTornado::Init() {
    MakeStatus(4, 4, kNoElement, "トルネ", "時々5マスにいるユニットを吹き飛ばす。");
    sheet = new CAnimationSheet("data/Enemy/Tornado.png", 48, 64);
    auto* blow = new CEnemyMagic(status, new CPositionBlow(status), 2, 15, "トルネは激しい風を起こした！");
    // Equal priority with the attack below, so the order of these two lines decides that the blow
    // is tried first.
    actions.AddTask(blow, 1, "attack", true);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
