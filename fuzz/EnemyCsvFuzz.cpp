// data/distribution/Tower1/enemy.csv: the main tower's enemy table, read by
// the set-up of a new climb; then the automatic player climbs a while and
// the spawner draws from the rows around her, and from rows further up.
#include "battle/Status.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "fuzz/DataFuzz.h"
#include "game/Climber.h"
#include "kernel/Mouse.h"
#include "screens/TowerInit.h"

namespace {
constexpr long kClimbFrames = 240;
// Floors the spawner is asked from once the climb has run (its rows and the
// ones 6 or 7 floors away).
constexpr int kSpawnFloors[] = {12, 25, 40, 58, 71, 86, 93, 99};
}  // namespace

HIRYO_FUZZ_TARGET(EnemyCsv) {
    datafuzz::Reset();
    datafuzz::PutData("data/distribution/Tower1/enemy.csv", data, size);
    if (datafuzz::Start()) {
        ClimbDriver driver(kClimbFrames);
        MainTaskList().AddTask(new CTowerInit(100, false), 4, "towerOn", true);
        Mouse().source = [&driver] { return driver.hand; };
        while (driver.OnFrame()) MainTaskList().RunFrame();
        Mouse().source = nullptr;
        // The spawner's pass at the end of a turn, with her further up (moved
        // the way a push moves a unit: its floor in the status).
        for (int floor : kSpawnFloors) {
            CUnitBase* player = FindByKind("Player");
            if (!player || !player->status || player->status->hp <= 0) break;
            if (!UnitAt(floor)) player->status->floor = floor;
            for (int pass = 0; pass < 3; ++pass) {
                TurnChecker().turnPhase = 4;
                TurnChecker().advance = 1;
                MainTaskList().RunFrame();
            }
        }
        datafuzz::Frames(20);
    }
    datafuzz::End();
    return 0;
}
