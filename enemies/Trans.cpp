/*
 * Sets up an enemy that draws its element at random and has a spell to pass it on.
 */
#include "enemies/Trans.h"

#include "enemies/EnemyActions.h"
#include "magic/ElementTrans.h"
#include "platform/Kit.h"
#include "presentation/AnimationSheet.h"

void CTrans::Init() {
    // Drawn before MakeStatus, which stores it in the status that the spell is built from.
    int element = kit().Random().Rand(3);
    MakeStatus(2, 2, element, "ラマック", "周囲のユニットの属性を自分と同じにする。");
    sheet = new CAnimationSheet("data/Enemy/Lamac.png", 32, 32);
    auto* transfer = new CEnemyMagic(status, new CElementTrans(status), 2, 20, "ラマックは周囲に属性をばら撒いた。");
    // Added first but tried second, since its 2 comes after the attack's 1.
    actions.AddTask(transfer, 2, "attack", true);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
