// CTurnChecker: the phase of the turn (0 player, 1 enemies, 2 conditions,
// 3 clear check, 4 spawner); the last task of every frame.
#pragma once

#include "kernel/GameObject.h"

class CUnitBase;

class CTurnChecker : public CGameObject {
public:
    void Init() override;
    void Update() override;

    int turnPhase = 0;
    int advance = 1;
    int inputWait = 0;
    int battleOver = 0;
};

CTurnChecker& TurnChecker();
// Her turn: the checker waits on her, she is awake and has not acted, and
// nothing she or anyone started still runs. (Asleep, her turn passes by
// itself.)
bool PlayerTurn(const CUnitBase& player);
// A battle is on and it is not her turn: actions, animations or the
// enemies' phases are running.
bool BattleBusy();

// Registers the checker as "ターン調べ" (replacing an old entry) and clears battleOver.
void RegisterTurnChecker();
