/*
 * In turn phase 4, tries to add one enemy a few floors ahead of or behind the player, of a kind
 * drawn from the tower's distribution.
 */
#include "battle/EnemyBuilder.h"

#include <algorithm>

#include "battle/Status.h"
#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitRegistry.h"
#include "enemies/Enemy.h"
#include "kernel/TaskList.h"
#include "platform/Kit.h"

void CEnemyBuilder::Update() {
    if (TurnChecker().turnPhase != 4) return;
    auto* player = MainTaskList().Get<CStatus>("playerstatus");
    if (!player) return;
    const int p = player->floor;
    const int spawnRoll = kit().Rand(99) + 1;
    const int offset = kit().Rand(2) + 6;
    const int behindRoll = kit().Rand(99) + 1;

    // Behind needs an enemy on p..p+7 and fewer than two on p-15..p. With p = 20 and offset 7, c
    // is 13 behind or 27 ahead.
    int c;
    if (CountEnemiesIn(p, 7) >= 1 && behindRoll <= 20 && CountEnemiesIn(p - 15, 15) < 2)
        c = p - offset;
    else if (CountEnemiesIn(p, 7) >= 3)
        return;  // crowded ahead
    else
        c = p + offset;

    CTower* tower = Tower();
    if (!tower || !distribution) return;
    // An empty row gives no name and costs no draw: nothing comes.
    std::string name = distribution->Pick(std::clamp(c, 1, std::max(tower->floorCount, 1)));
    if (name.empty()) return;
    // The clamp above serves only the name lookup; c itself must still be a free floor of the
    // tower.
    if (spawnRoll <= 75 && c >= 1 && c <= tower->floorCount && !UnitAt(c)) PlaceUnit(CreateEnemy(name), c, name);
}
