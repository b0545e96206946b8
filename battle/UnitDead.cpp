/*
 * Carries out a unit's fall. Everything that reads the status comes before RemoveUnit, which
 * deletes the unit; a fallen player is passed to the hook and not removed here.
 */
#include "battle/UnitDead.h"

#include "battle/BattleHooks.h"
#include "battle/Tower.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "persistence/Gallery.h"

// RemoveUnit drops all tasks bound to the unit. Answering null while running keeps this task out
// of that sweep, so it is not removed in the middle of its own Update.
const CStatus* CUnitDead::BoundTo() const { return running ? nullptr : unit->status; }

void CUnitDead::Update() {
    running = true;
    CStatus* s = unit->status;
    AddBattleMessage(s->displayName + "は倒れた。");
    if (s->actPhase == 1) {
        if (BattleHook().learnFrom) BattleHook().learnFrom(*s);
        CTower* tower = Tower();
        if (tower && tower->towerKind == 0) Gallery().Add(CGallery::kEnemies);
        RemoveUnit(unit);
    } else if (s->actPhase == 0) {
        if (BattleHook().playerFallen) BattleHook().playerFallen(unit, killer, s->floor);
    } else {
        RemoveUnit(unit);
    }
    MainTaskList().RemoveTask(this);
}
