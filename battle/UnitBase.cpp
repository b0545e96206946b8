/*
 * Applies harm, help and conditions to a unit and gates its actions by turn phase. A hit goes from
 * TakeDamage through ApplyElement, which rescales the amount, to the message and the showHit hook,
 * then to the hit points; at 0 a death task is queued, and the unit is removed later by that task,
 * not here. CStatusCheck wears the conditions down in phase 2.
 */
#include "battle/UnitBase.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleHooks.h"
#include "battle/TurnChecker.h"
#include "battle/UnitDead.h"
#include "kernel/Canvas.h"
#include "kernel/Font.h"
#include "kernel/SoundEffect.h"
#include "persistence/Bytes.h"
#include "ui/MessageWindow.h"

void AddBattleMessage(const std::string& text) { MessageWindow().AddMessage(text, true); }

void CUnitBase::Update() {
    status->hidden = 0;
    CTurnChecker& turn = TurnChecker();
    if (turn.battleOver == 1) return;
    // Sleep marks the action as spent before the unit's own actions are updated.
    if (status->conditions[kSleep] > 0) status->acted = 1;
    if (turn.turnPhase == status->actPhase) {
        actions.UpdateAll();
        return;
    }
    // In every phase but its own the flag is cleared, so the unit's next turn starts unspent.
    status->acted = 0;
}

int CUnitBase::ApplyElement(int& amount, int element) {
    int t = status->element;
    int a = element;
    if (t == 0 || a == 0 || a == t) return kNeutral;
    if ((a == kFire && t == kLeaf) || (a == kLeaf && t == kWater) || (a == kWater && t == kFire)) {
        amount *= 2;
        return kWeakTo;
    }
    if ((a == kFire && t == kWater) || (a == kLeaf && t == kFire) || (a == kWater && t == kLeaf)) {
        // Halves and rounds up: 5 becomes 3 and 1 stays 1, so resistance alone never cancels a
        // hit.
        amount = static_cast<int>(std::ceil(static_cast<float>(amount) * 0.5f));
        return kResisted;
    }
    return kUnrelated;
}

void CUnitBase::WriteSaveRecord(std::vector<unsigned char>& out) {
    // Zero filling ends the name, cut to 127 bytes, with a null byte. The twelve integers fill
    // bytes 128 to 175, and RestoreUnit reads them by the same indexes, so both must change
    // together.
    unsigned char rec[176] = {};
    std::string name = status->kindName.substr(0, 127);
    std::copy(name.begin(), name.end(), rec);
    const int values[12] = {status->hp,
                            status->maxHp,
                            status->power,
                            status->floor,
                            status->conditions[0],
                            status->conditions[1],
                            status->conditions[2],
                            status->conditions[3],
                            status->element,
                            status->direction,
                            status->screenX,
                            status->screenY};
    for (int i = 0; i < 12; ++i) bytes::PutI32(rec + 128 + 4 * i, values[i]);
    out.insert(out.end(), rec, rec + sizeof rec);
}

void CUnitBase::TakeDamage(int amount, int element, CStatus* attacker) {
    int affinity = ApplyElement(amount, element);
    int remaining = std::max(status->hp - amount, 0);
    if (amount >= 1) {
        SoundEffect().Request("Damage1");
        AddBattleMessage(status->displayName + "は" + IntToText(amount) + "のダメージを受けた。");
    } else {
        AddBattleMessage(status->displayName + "はダメージを受けなかった。");
    }
    if (BattleHook().showHit) BattleHook().showHit(this, amount, affinity);
    status->hp = std::min(remaining, status->maxHp);
    if (remaining == 0) {
        // One death task per unit, however often it is hit before it runs.
        if (!deathPending) {
            deathPending = true;
            MainTaskList().AddTask(new CUnitDead(this, attacker), 1000, "dead", true);
        }
    } else if (status->conditions[kSleep] > 0) {
        // A survivor wakes even from a hit of 0, and without the recovery message of SetCondition.
        status->conditions[kSleep] = 0;
    }
}

void CUnitBase::Heal(int amount) {
    // Reaching the maximum exactly counts as full: 90 of 100 healed by 10 reports a full recovery,
    // not 10 points.
    if (status->hp + amount < status->maxHp) {
        AddBattleMessage(status->displayName + "は" + IntToText(amount) + "回復した。");
        status->hp += amount;
    } else {
        AddBattleMessage(status->displayName + "は全回復した。");
        status->hp = status->maxHp;
    }
}

void CUnitBase::SetCondition(int code, int turns) {
    if (code < 0 || code > 3) return;
    auto& counter = status->conditions[static_cast<size_t>(code)];
    // Renewing a condition that still runs gives no message; its counter is replaced, not added
    // to.
    if (turns == 0)
        AddBattleMessage(status->displayName + "は" + ConditionName(code) + "状態から立ち直った。");
    else if (counter == 0)
        AddBattleMessage(status->displayName + "は" + ConditionName(code) + "状態になった。");
    counter = turns;
}

void CStatusCheck::Update() {
    if (TurnChecker().turnPhase != 2 || !status) return;
    auto& c = status->conditions;
    // Only the first active condition counts down in one run. With poison 3 and sleep 2, sleep
    // stays at 2 until three runs have used up the poison.
    if (c[kPoison] > 0) {
        // Poison stops at 1 hit point, so it never brings a unit down by itself.
        status->hp = std::min(std::max(status->hp - 1, 1), status->maxHp);
        --c[kPoison];
    } else if (c[kSleep] > 0) {
        --c[kSleep];
    } else if (c[kSeal] > 0) {
        --c[kSeal];
    } else if (c[kWeak] > 0) {
        --c[kWeak];
    }
}
