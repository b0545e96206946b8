/*
 * Resolves one attack order: creating it spends the attacker's action and fixes the target floor,
 * and Update hits whoever stands there by then, with 1 instead of power while the attacker is
 * weakened.
 */
#include "battle/Attack.h"

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "kernel/TaskList.h"

CAttack::CAttack(CStatus* attacker) : attacker(attacker), targetFloor(attacker->FrontFloor()) { attacker->acted = 1; }

void CAttack::Update() {
    target = UnitAt(targetFloor);
    if (target) {
        int amount = attacker->conditions[kWeak] > 0 ? 1 : attacker->power;
        target->TakeDamage(amount, attacker->element, attacker);
    }
    MainTaskList().RemoveTask(this);
}
