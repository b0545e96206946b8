/*
 * Builds an enemy from a plain attack and a warp spell, with no walking task.
 */
#include "enemies/Shinobi.h"

#include "enemies/EnemyActions.h"
#include "magic/Normal.h"
#include "presentation/AnimationSheet.h"

void CShinobi::Init() {
    MakeStatus(2, 7, kNoElement, "風忍", "疾きこと、風の如し。");
    sheet = new CAnimationSheet("data/Enemy/Kazenin.png", 96, 32);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    auto* warp = new CEnemyMagic(status, new CNormal(status), 2, 100, "");
    // Priority 5 keeps the warp behind the attack at 1, in the place other enemies give to
    // walking.
    actions.AddTask(warp, 5, "attack", true);
    FinishSetUp();
}
