/*
 * Fills the function slots through which lower layers reach settings, drawings, enemies, saving
 * and screens. The lambdas capture nothing and look up the save record, tower, task list or units
 * when they are called, so they act on the state of that moment. Installing again assigns over the
 * earlier functions and does not stack them.
 */
#include "game/Hooks.h"

#include <algorithm>

#include "battle/BattleHooks.h"
#include "battle/Tower.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "enemies/Enemy.h"
#include "game/HandOver.h"
#include "heroine/Player.h"
#include "kernel/Canvas.h"
#include "kernel/KernelHooks.h"
#include "kernel/Mouse.h"
#include "kernel/TaskList.h"
#include "magic/MagicBuilder.h"
#include "persistence/Gallery.h"
#include "persistence/Save.h"
#include "presentation/DamageDraw.h"
#include "presentation/Effect_DrawDamage.h"
#include "presentation/UnitDraw.h"
#include "ui/Focus.h"

void InstallKernelHooks() {
    KernelHooks& h = Hooks();
    h.musicVolume = [] { return SaveRecord().Setting(kMusicVolume); };
    h.soundVolume = [] { return SaveRecord().Setting(kSoundVolume); };
    h.fpsDisplay = [] { return SaveRecord().Setting(kFpsDisplay); };
    h.timerDisplay = [] { return SaveRecord().Setting(kTimerDisplay); };
    h.tenMinutesPlayed = [] { Gallery().Unlock(4); };
}

void InstallGameOverHook() {
    BattleHook().playerFallen = [](CUnitBase* player, CStatus* killer, int floor) {
        // The floor travels as the Successor's number and the mode stays 0; Make passes both units
        // and the floor to the game over screen.
        OpenScreen({ScreenId::GameOver, floor, 0, player, killer});
    };
}

namespace {
void InstallBattleHooks() {
    BattleHooks& h = BattleHook();
    h.showHit = [](CUnitBase* unit, int amount, int affinity) {
        CStatus* status = unit->status;
        // An amount of 0 or less skips this drawing, but the effect below is still added.
        if (amount >= 1) Canvas().AddDraw(new CDamageDraw(unit->sheet, status), 1000, "damage", true);
        Canvas().AddDraw(
            new CEffect_DrawDamage(amount, affinity, status->screenX + status->spriteWidth / 2, status->screenY - 16),
            3000, "effect", true);
    };
    h.placeDrawing = [](CUnitBase* unit) {
        CTower* tower = Tower();
        // A unit without a drawing, or a call while no tower exists, changes nothing.
        if (unit->unitDraw && tower) {
            unit->unitDraw->x = 64 * unit->status->floor;
            // Each floor lies 64 to the right and 8 higher: with a floorCount of 100, floor 3
            // gives x 192 and y 776.
            unit->unitDraw->y = 8 * (tower->floorCount - unit->status->floor);
            unit->unitDraw->lastFloor = unit->status->floor;
        }
    };
    h.learnFrom = [](const CStatus& fallen) {
        // Without a builder on the task list the fallen unit teaches nothing.
        if (auto* builder = MainTaskList().Get<CMagicBuilder>("magicbuilder"))
            builder->Learn(fallen.element, fallen.screenX, fallen.screenY);
    };
    h.newUnit = [](const std::string& kind) -> CUnitBase* { return CreateEnemy(kind); };
    InstallGameOverHook();
}

void InstallSaveHooks() {
    ClimbCollector() = [](CSave& save) {
        for (CUnitBase* unit : Units()) {
            if (!unit->status) continue;
            unit->WriteSaveRecord(save.unitRecords);
            // The pool is copied only when its record is exactly kPoolBytes long; at another size
            // poolBlock keeps what it held.
            if (auto* player = dynamic_cast<CPlayer*>(unit); player && player->magicRecord.size() == CSave::kPoolBytes)
                std::copy(player->magicRecord.begin(), player->magicRecord.end(), save.poolBlock.begin());
        }
    };
}
}  // namespace

void InstallGameHooks() {
    InstallKernelHooks();
    InstallBattleHooks();
    InstallSaveHooks();
    ScreenOpener() = OpenScreen;
    Mouse().steer = [](MouseState& pointer) { Focus().Steer(pointer); };
}
