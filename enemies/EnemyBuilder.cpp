/*
 * Decides in turn phase 4 whether an enemy appears near the player, and where. The rolls are made
 * first, then a floor ahead or behind is chosen, a name is drawn from that floor's row, and only a
 * free floor inside the tower gets a new unit. Bad table data is reported and nothing is placed.
 */
#include "enemies/EnemyBuilder.h"

#include <algorithm>

#include "battle/Status.h"
#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitRegistry.h"
#include "enemies/Enemy.h"
#include "kernel/TaskList.h"
#include "platform/DataFiles.h"
#include "platform/Kit.h"

namespace {
constexpr const char* kTable = "data/distribution/Tower1/enemy.csv";
}  // namespace

void CEnemyBuilder::Update() {
    if (TurnChecker().turnPhase != 4) return;
    auto* player = MainTaskList().Get<CStatus>("playerstatus");
    if (!player) return;
    const int p = player->floor;
    // All three rolls are made before any choice, so their number does not depend on which branch
    // is taken. The offset is 6, 7 or 8 floors.
    const int spawnRoll = kit().Random().Rand(99) + 1;
    const int offset = kit().Random().Rand(2) + 6;
    const int behindRoll = kit().Random().Rand(99) + 1;

    int c;
    // Tested before the crowding rule, so even with three enemies ahead a roll of 20 or less can
    // still place one behind. For p = 20 and offset 7, c is 13 here and 27 in the last branch.
    if (CountEnemiesIn(p, 7) >= 1 && behindRoll <= 20 && CountEnemiesIn(p - 15, 15) < 2)
        c = p - offset;
    else if (CountEnemiesIn(p, 7) >= 3)
        return;  // crowded ahead
    else
        c = p + offset;

    CTower* tower = Tower();
    if (!tower || !distribution) return;
    // An empty row gives no name and costs no draw: nothing comes.
    const int row = std::clamp(c, 1, std::max(tower->floorCount, 1));
    std::string name = distribution->Pick(row);
    if (name.empty()) {
        datafiles::ReportOnce("no enemy comes from row " + std::to_string(row) + " of " + kTable +
                                  ": it is empty (the file is missing, short or has an empty line)",
                              "enemy.csv empty row");
        return;
    }
    // Rolls 1 to 75 pass, three in four. This stands before CreateEnemy so that no enemy is made
    // without a floor to put it on.
    if (spawnRoll > 75 || c < 1 || c > tower->floorCount || UnitAt(c)) return;
    CEnemy* enemy = CreateEnemy(name);
    if (!enemy) {
        // Control characters become '?' in the message only; the cast to unsigned keeps bytes from
        // 0x80 up, as in UTF-8 text, from counting as negative. The report key keeps the raw name.
        std::string shown = name;
        for (char& ch : shown)
            if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
        datafiles::ReportOnce(std::string("the enemy table ") + kTable + " names \"" + shown + "\" (floor " +
                                  std::to_string(c) + "), which is no enemy kind: nothing comes",
                              "enemy.csv kind " + name);
        return;
    }
    PlaceUnit(enemy, c, name);
}
