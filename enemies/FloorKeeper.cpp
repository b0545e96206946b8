/*
 * Sets up an enemy with an attack but no move, and on its removal queues a level-up and may unlock
 * gallery entries.
 */
#include "enemies/FloorKeeper.h"

#include "battle/Tower.h"
#include "enemies/EnemyActions.h"
#include "heroine/LevelUp.h"
#include "kernel/TaskList.h"
#include "persistence/Gallery.h"
#include "presentation/AnimationSheet.h"

void CFloorKeeper::Init() {
    MakeStatus(10, 3, kNoElement, "フロアキーパー",
               "この辺の階層に顔が利くもの。,自分では移動しない。,倒すことでレベルが上がる。");
    sheet = new CAnimationSheet("data/Enemy/FloorKeeper.png", 128, 96);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    FinishSetUp();
}

void CFloorKeeper::Finalize() {
    MainTaskList().AddTask(new CLevelUp(), 100, "levelup", true);
    CTower* tower = Tower();
    // hp == 0 tells a defeated keeper from one removed alive. This must precede CEnemy::Finalize,
    // which deletes the status and nulls the pointer.
    if (tower && tower->towerKind == 0 && status && status->hp == 0)
        for (int flag : {25, 28, 22}) Gallery().Unlock(flag);
    CEnemy::Finalize();
}
