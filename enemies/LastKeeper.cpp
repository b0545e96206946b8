/*
 * Sets up an enemy with 100 hit points and an attack but no move, and announces its removal.
 */
#include "enemies/LastKeeper.h"

#include "enemies/EnemyActions.h"
#include "presentation/AnimationSheet.h"
#include "ui/MessageWindow.h"

void CLastKeeper::Init() {
    MakeStatus(100, 5, kNoElement, "Triumph", "この塔を治める者。,この者を倒さなければ頂上への扉は開かれない。");
    sheet = new CAnimationSheet("data/Enemy/LastKeeper.png", 128, 96);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    FinishSetUp();
}

void CLastKeeper::Finalize() {
    MessageWindow().AddMessage("頂上への扉が開かれた……！");
    // The override must still end in the base version, which releases the drawing, the actions and
    // the status.
    CEnemy::Finalize();
}
