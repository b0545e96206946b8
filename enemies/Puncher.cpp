/*
 * Sets up an enemy that may throw a heavy punch in place of its plain attack.
 */
#include "enemies/Puncher.h"

#include "enemies/EnemyActions.h"
#include "magic/Punch.h"
#include "presentation/AnimationSheet.h"

void CPuncher::Init() {
    MakeStatus(3, 3, kNoElement, "ハラパン",
               "目の前にいる敵を時々おもいっきり殴る。,殴られると3歩まで後ずさってしまう。,その時のダメージは5。");
    sheet = new CAnimationSheet("data/Enemy/Puncher.png", 48, 48);
    auto* punch = new CEnemyMagic(status, new CPunch(status), 0, 30, "ハラパンは大きく振りかぶった。");
    // The punch has the attack's number, 1, so it must be added before it to be tried first;
    // chance 30 makes it the rarer blow.
    actions.AddTask(punch, 1, "attack", true);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
