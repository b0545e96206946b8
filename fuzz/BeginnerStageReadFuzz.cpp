// A beginner tower's stage file alone (data/BeginnerTower/1-10/
// BeginnerTower-1.csv): the tower's set-up reads its numbers, her magics and
// the enemies and places them; the tower must hold one unit a floor inside
// it, her numbers within the set-up's bounds and her pool within its slots.
// Then the placed units play a few frames.
#include <algorithm>
#include <set>

#include "battle/Status.h"
#include "battle/Tower.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "fuzz/FastFuzz.h"
#include "magic/MagicPool.h"
#include "screens/BeginnerTowerInit.h"

HIRYO_FUZZ_TARGET(BeginnerStageRead) {
    fastfuzz::Begin(fastfuzz::KitWithCachedImages());
    fastfuzz::DefaultFont();
    fastfuzz::PutData("data/BeginnerTower/1-10/BeginnerTower-1.csv", data, size);
    MainTaskList().AddTask(new CBeginnerTowerInit(1), 4, "BeginnerTowerInit", true);
    fuzzing::Frames(1);
    if (const CTower* tower = Tower()) {
        std::set<int> floors;
        for (CUnitBase* unit : Units()) {
            const CStatus* s = unit->status;
            if (!s) continue;
            if (s->floor < 1 || s->floor > tower->floorCount || !floors.insert(s->floor).second)
                fastfuzz::Broken("BeginnerStageRead",
                                 "a unit on floor " + std::to_string(s->floor) + " that is outside or taken");
            if (s->kindName == "Player" &&
                (s->maxHp > CBeginnerTowerInit::kMaxHp || s->hp > s->maxHp || s->power > CBeginnerTowerInit::kMaxPower))
                fastfuzz::Broken("BeginnerStageRead", "her numbers are out of bounds");
        }
        if (const CMagicPool* pool = PlayerMagic(); pool && pool->Count() > std::max(pool->capacity, 0))
            fastfuzz::Broken("BeginnerStageRead", "her pool holds more than its slots");
    }
    fuzzing::Frames(4);
    fastfuzz::End();
    return 0;
}
