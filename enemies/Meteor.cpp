/*
 * Sets up a fire enemy whose spell uses mode 1, so the distance must equal the range: for range 3,
 * a player 2 floors away leaves the turn to the attack or move.
 */
#include "enemies/Meteor.h"

#include "enemies/EnemyActions.h"
#include "magic/FireBall.h"
#include "presentation/AnimationSheet.h"

void CMeteor::Init() {
    MakeStatus(2, 2, kFire, "テオル", "3マス前にいるユニットに3の[火]ダメージを与える。");
    sheet = new CAnimationSheet("data/Enemy/teoru.png", 64, 64);
    auto* fireBall = new CEnemyMagic(status, new CFireBall(status), 1, 100, "テオルは杖を振りかざした。");
    actions.AddTask(fireBall, 0, "magic", true);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
