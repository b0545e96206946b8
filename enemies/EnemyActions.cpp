/*
 * Runs an enemy's turn as a chain of attempts: each action returns at once if the status shows
 * that the enemy has acted, and otherwise queues its effect in the main task list. Attack and
 * magic also set freezeFrames there, while a cast marks the caster as acted itself, which stops
 * the actions tried after it.
 */
#include "enemies/EnemyActions.h"

#include <cstdlib>

#include "battle/Attack.h"
#include "battle/Move.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "kernel/SoundEffect.h"
#include "kernel/TaskList.h"
#include "magic/Magic.h"
#include "platform/Kit.h"
#include "ui/MessageWindow.h"

// A player on the same or a higher floor gives direction 0, a lower one 1; with no player
// registered the direction stays as it was.
void FacePlayer(CStatus* enemy) {
    if (auto* player = MainTaskList().Get<CStatus>("playerstatus"))
        enemy->direction = player->floor >= enemy->floor ? 0 : 1;
}

void CEnemyAttack::Update() {
    if (status->acted != 0) return;
    FacePlayer(status);
    CUnitBase* front = UnitAt(status->FrontFloor());
    // Units with the same actPhase are never struck, so enemies left at the default phase do not
    // hit each other.
    if (!front || front->status->actPhase == status->actPhase) return;
    SoundEffect().Request("Attack2");
    MainTaskList().freezeFrames = TurnChecker().inputWait + 12;
    MainTaskList().AddTask(new CAttack(status), 300, "attack", true);
}

void CEnemyMove::Update() {
    if (status->acted != 0) return;
    FacePlayer(status);
    MainTaskList().AddTask(new CMove(status, 1, true), 500, "move", true);
}

CEnemyMagic::CEnemyMagic(CStatus* caster, CMagic* magic, int mode, int chance, const std::string& message)
    : caster(caster), magic(magic), chance(chance), message(message),
      player(MainTaskList().Get<CStatus>("playerstatus")), mode(mode) {}

// One magic object serves every cast: it is queued with false and deleted only here, together with
// the action.
CEnemyMagic::~CEnemyMagic() { delete magic; }

void CEnemyMagic::Update() {
    if (caster->acted != 0 || caster->conditions[kSeal] > 0 || !magic) return;
    // Rand(99) includes 99, so r runs from 1 to 100: chance 30 passes for 1 to 30, chance 100
    // always. The roll is spent even if the range test then fails.
    int r = kit().Random().Rand(99) + 1;
    if (r > chance) return;
    // Looked up at every cast: the player may come later or leave first.
    player = MainTaskList().Get<CStatus>("playerstatus");
    if (!player) return;
    int distance = std::abs(caster->floor - player->floor);
    int range = magic->Descriptor().range;
    if (mode == 0 || mode == 1) {
        FacePlayer(caster);
        // With range 3, mode 0 accepts distances 0 to 3 and mode 1 only 3. The enemy has already
        // turned to the player even when this returns.
        if (mode == 0 ? distance > range : distance != range) return;
    }
    if (distance <= 10) SoundEffect().Request("Magic2");
    if (!message.empty()) MessageWindow().AddMessage(message);
    MainTaskList().freezeFrames = TurnChecker().inputWait + 8;
    // The same object may have been cast before, so BeginCast comes before it is queued again.
    magic->BeginCast();
    MainTaskList().AddTask(magic, 100, "magic", false);
    caster->acted = 1;
}
