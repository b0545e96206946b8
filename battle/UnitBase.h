// CUnitBase: one unit on the tower (the player, an enemy, a statue): its
// private list of actions, its status, its sheet and drawing, and the three
// operations through which harm and help reach it.
#pragma once

#include <string>
#include <vector>

#include "battle/Status.h"
#include "kernel/TaskList.h"

class CAnimationSheet;
class CMagicPool;
class CStatusCheck;
class CUnitDraw;

class CUnitBase : public CGameObject {
public:
    ~CUnitBase() override = default;
    void Update() override;  // the enemy and statue update; the player overrides it

    // Adjusts amount for the attack element; returns the affinity code.
    virtual int ApplyElement(int& amount, int element);
    // Appends the 176-byte unit record to the suspend data.
    virtual void WriteSaveRecord(std::vector<unsigned char>& out);

    void TakeDamage(int amount, int element, CStatus* attacker);
    void Heal(int amount);
    void SetCondition(int code, int turns);

    CTaskList actions;
    CStatus* status = nullptr;
    CMagicPool* magicPool = nullptr;
    CAnimationSheet* sheet = nullptr;
    CUnitDraw* unitDraw = nullptr;
    CStatusCheck* statusCheck = nullptr;
    int startFloor = 0;
    int placeOrder = 0;
    bool deathPending = false;  // a "dead" task exists for this unit
};

// The per-unit condition countdown, once per turn in phase 2.
class CStatusCheck : public CGameObject {
public:
    explicit CStatusCheck(CStatus* status) : status(status) {}
    void Update() override;
    CStatus* status;
};

// Adds a battle message to the message window.
void AddBattleMessage(const std::string& text);
