// data/distribution/Tower1/enemy.csv alone: the enemy table is read as the
// main tower's set-up reads it, every floor's names are walked, and the
// spawner's pass at the end of a turn draws from it with her on floors all
// over the tower, placing what comes; the placed enemies then play a frame.
#include <algorithm>

#include "battle/Status.h"
#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBuilder.h"
#include "fuzz/FastFuzz.h"
#include "heroine/Player.h"
#include "magic/MagicBuilder.h"

namespace {
constexpr int kFloors = 100;
constexpr const char* kTable = "data/distribution/Tower1/enemy.csv";
constexpr int kSpawnFloors[] = {1, 12, 25, 40, 58, 71, 86, 93, 99, 100};
}  // namespace

HIRYO_FUZZ_TARGET(EnemyCsvRead) {
    fastfuzz::Begin(fastfuzz::KitWithCachedImages());
    fastfuzz::PutData(kTable, data, size);
    auto* table = new CDistribution(kFloors, kTable);
    for (int floor = 0; floor <= kFloors + 1; ++floor) {
        for (const std::string& name : table->Floor(floor))
            if (name.empty() || name.find(',') != std::string::npos)
                fastfuzz::Broken("EnemyCsvRead", "floor " + std::to_string(floor) + " holds the name \"" + name + "\"");
        const std::string picked = table->Pick(floor);
        const auto& names = table->Floor(floor);
        if (picked.empty() != names.empty() ||
            (!picked.empty() && std::find(names.begin(), names.end(), picked) == names.end()))
            fastfuzz::Broken("EnemyCsvRead", "floor " + std::to_string(floor) + " gave \"" + picked + "\"");
    }
    fastfuzz::DefaultFont();
    MainTaskList().RegisterObject("tower", new CTower(kFloors, 0, 0));
    CUnitBase* player = PlaceUnit(new CPlayer(10, 1, 8), 1, "Player");
    CEnemyBuilder spawner(table);
    if (player && player->status) {
        for (int floor : kSpawnFloors) {
            if (floor != player->status->floor && UnitAt(floor)) continue;
            player->status->floor = floor;
            for (int pass = 0; pass < 3; ++pass) {
                TurnChecker().turnPhase = 4;
                spawner.Update();
            }
        }
        player->status->floor = 1;
        fuzzing::Frames(1);
    }
    fastfuzz::End();
    return 0;
}
