// What the battle asks of the layers above it: how a hit and a unit's place
// are drawn, what a fallen enemy teaches, what follows the heroine's fall
// and how a unit of a named kind is made. The game installs these at start;
// unset ones do nothing (a fallen heroine simply stays on the tower).
#pragma once

#include <functional>
#include <string>

class CStatus;
class CUnitBase;

struct BattleHooks {
    // The hit pose (when amount >= 1) and the damage number of one hit.
    std::function<void(CUnitBase* unit, int amount, int affinity)> showHit;
    // Puts a restored unit's drawing on its floor without a glide.
    std::function<void(CUnitBase* unit)> placeDrawing;
    // A fallen enemy's chance to teach the heroine a magic.
    std::function<void(const CStatus& fallen)> learnFrom;
    // The heroine fell.
    std::function<void(CUnitBase* player, CStatus* killer, int floor)> playerFallen;
    // A new unit of the named kind, or null.
    std::function<CUnitBase*(const std::string& kind)> newUnit;
};

BattleHooks& BattleHook();
