// CPlayerAction: turns the mouse into the player's actions in her phase:
// dismiss the log, attack, cast, forget, walk by holding, turn by right
// click, and the enemy tooltip under the pointer.
#pragma once

#include "heroine/KeyPlay.h"

#include "battle/Status.h"
#include "kernel/GameObject.h"

class CActionBar;
class CEnemyWindow;
class CMagicPool;
class CScroll;
class CUnitDraw;

class CPlayerAction : public CGameObject {
public:
    CPlayerAction(CStatus* status, CMagicPool* pool, CUnitDraw* unitDraw);
    ~CPlayerAction() override;
    CPlayerAction(const CPlayerAction&) = delete;
    CPlayerAction& operator=(const CPlayerAction&) = delete;
    void Init() override;
    void Update() override;
    void Finalize() override;

    CStatus* status;
    CActionBar* actionBar;
    CMagicPool* magicPool;
    CScroll* camera = nullptr;
    CUnitDraw* unitDraw;
    CEnemyWindow* enemyWindow;
    CKeyPlay keyPlay{*this};

private:
    void Cast(int slot);
    void Forget(int slot);
};
