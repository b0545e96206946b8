/*
 * Sets up an enemy that only attacks, and hands out the rewards when it is finalized, before the
 * base class finishes the job.
 */
#include "enemies/SuperKeeper.h"

#include "battle/Tower.h"
#include "enemies/EnemyActions.h"
#include "heroine/LevelUp.h"
#include "kernel/TaskList.h"
#include "persistence/Gallery.h"
#include "presentation/AnimationSheet.h"

void CSuperKeeper::Init() {
    MakeStatus(30, 5, kNoElement, "スーパーキーパー",
               "この辺の階層に幅をきかすもの。,自分では移動しない。,倒すことでレベルが上がる。");
    sheet = new CAnimationSheet("data/Enemy/SuperKeeper.png", 128, 96);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    FinishSetUp();
}

void CSuperKeeper::Finalize() {
    // Put on the main task list, not on this enemy's own actions, and without a look at hp or the
    // tower.
    MainTaskList().AddTask(new CLevelUp(), 100, "levelup", true);
    CTower* tower = Tower();
    // The unlocks need hp at exactly 0, so a keeper removed with hp left, or in another kind of
    // tower, unlocks nothing.
    if (tower && tower->towerKind == 0 && status && status->hp == 0)
        for (int flag : {23, 29, 26}) Gallery().Unlock(flag);
    CEnemy::Finalize();
}
