/*
 * Builds an enemy that acts through two spells alone, both working from its one status.
 */
#include "enemies/WaterShinobi.h"

#include "enemies/EnemyActions.h"
#include "magic/HalfSlash.h"
#include "magic/Normal.h"
#include "presentation/AnimationSheet.h"

void CWaterShinobi::Init() {
    MakeStatus(3, 5, kWater, "ミズシノ",
               "素早く近づき、2マス以内の敵の体力を半分えぐり取る。,また、一撃で倒せる敵にはトドメを刺す。");
    sheet = new CAnimationSheet("data/Enemy/mizushino.png", 64, 96);
    auto* slash = new CEnemyMagic(status, new CHalfSlash(status), 0, 100, "");
    actions.AddTask(slash, 1, "attack", true);
    auto* warp = new CEnemyMagic(status, new CNormal(status), 2, 100, "");
    // Takes the "move" name and priority 5 that a walk has elsewhere, so the slash at 1 is tried
    // before it.
    actions.AddTask(warp, 5, "move", true);
    FinishSetUp();
}
