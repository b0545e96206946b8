#include "battle/TurnChecker.h"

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
    if (advance == 1) {
        turnPhase = (turnPhase + 1) % 5;
    } else {
        advance = 1;
    }
    if (inputWait > 0) --inputWait;
}

CTurnChecker& TurnChecker() {
    static auto* checker = new CTurnChecker();
    return *checker;
}

void RegisterTurnChecker() {
    CTaskList& tasks = MainTaskList();
    if (CGameObject* old = tasks.FindTask("ターン調べ")) tasks.RemoveTask(old);
    tasks.AddTask(&TurnChecker(), 2147483645, "ターン調べ", false);
    TurnChecker().battleOver = 0;
}
