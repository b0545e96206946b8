/*
 * Steps the battle through its five phases and tells whether the player may act. All of it works
 * on one shared checker, which counts as running only while it is registered in the main task
 * list.
 */
#include "battle/TurnChecker.h"

#include "battle/Status.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "kernel/TaskList.h"

void CTurnChecker::Init() {
    advance = 1;
    inputWait = 0;
    turnPhase = 0;
}

void CTurnChecker::Update() {
    if (battleOver == 1) {
        turnPhase = 3;
        return;
    }
    // Clearing advance holds the phase for one update only, since it is set again here; a longer
    // wait must clear it every frame. Phase 4 wraps to 0.
    if (advance == 1) {
        turnPhase = (turnPhase + 1) % 5;
    } else {
        advance = 1;
    }
    if (inputWait > 0) --inputWait;
}

bool PlayerTurn(const CUnitBase& player) {
    CTaskList& tasks = MainTaskList();
    if (player.status->conditions[kSleep] > 0) return false;
    return TurnChecker().turnPhase == 0 && player.status->acted == 0 && tasks.freezeFrames == 0 &&
           TurnChecker().inputWait == 0 && !tasks.FindTask("attack") && !tasks.FindTask("move") &&
           !tasks.FindTask("magicmove") && !tasks.FindTask("magic") && !tasks.FindTask("dead");
}

bool BattleBusy() {
    // Comparing with the shared checker's address also covers the case that no such task is
    // registered.
    if (MainTaskList().FindTask("ターン調べ") != &TurnChecker() || TurnChecker().battleOver != 0) return false;
    const CUnitBase* player = FindByKind("Player");
    return player && !PlayerTurn(*player);
}

CTurnChecker& TurnChecker() {
    static auto* checker = new CTurnChecker();
    return *checker;
}

void RegisterTurnChecker() {
    CTaskList& tasks = MainTaskList();
    if (CGameObject* old = tasks.FindTask("ターン調べ")) tasks.RemoveTask(old);
    // The list must not delete this object, because TurnChecker() keeps handing out the same
    // pointer.
    tasks.AddTask(&TurnChecker(), 2147483645, "ターン調べ", false);
    TurnChecker().battleOver = 0;
}
