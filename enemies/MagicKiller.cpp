/*
 * Sets up an enemy with the same sheet and action order as CElementKiller, but with power 3 and
 * another magic: the special strike at number 0 and chance 100 comes before the plain attack.
 */
#include "enemies/MagicKiller.h"

#include "enemies/EnemyActions.h"
#include "magic/KillMagic.h"
#include "presentation/AnimationSheet.h"

void CMagicKiller::Init() {
    MakeStatus(4, 3, kNoElement, "マキラ",
               "魔法を覚えている敵に対しては二倍のダメージを与える。,人間の手によって作られた訓練用のモンスター。");
    sheet = new CAnimationSheet("data/Enemy/Ekiller.png", 64, 64);
    auto* killer = new CEnemyMagic(status, new CKillMagic(status), 0, 100, "");
    actions.AddTask(killer, 0, "attack", true);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
