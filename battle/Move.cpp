#include "battle/Move.h"

#include <algorithm>

#include "battle/Tower.h"
#include "battle/UnitRegistry.h"
#include "kernel/TaskList.h"
#include "persistence/Gallery.h"

CMove::CMove(CStatus* mover, int distance, bool walk)
    : mover(mover), distance(distance),
      destinationFloor(mover->direction == 1 ? mover->floor - distance : mover->floor + distance) {
    if (destinationFloor >= 1 && !UnitAt(destinationFloor)) {
        mover->acted = 1;
        mover->walking = walk;
    }
}

void CMove::Update() {
    if (destinationFloor < 1) {
        MainTaskList().RemoveTask(this);
        return;
    }
    CTower* tower = Tower();
    if (!tower) return;  // waits for a tower
    destinationFloor = std::min(destinationFloor, tower->floorCount);
    if (!UnitAt(destinationFloor)) {
        mover->floor = destinationFloor;
        // The gallery's highest floor is the player's: an enemy walking down from
        // above her must not raise it.
        if (tower->towerKind == 0 && mover->actPhase == 0 && Gallery().Get(CGallery::kHighestFloor) < destinationFloor)
            Gallery().Set(CGallery::kHighestFloor, destinationFloor);
    }
    MainTaskList().RemoveTask(this);
}
