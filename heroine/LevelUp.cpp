/*
 * Applies the player's level gains at once, then waits as a task to restart the music. Init raises
 * the stats, requests the jingle and adds the effects; Update polls until the jingle has ended,
 * starts the next track and removes the task. With no player or a finished battle, Init changes
 * nothing and Update just removes the task.
 */
#include "heroine/LevelUp.h"

#include <algorithm>

#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "kernel/BGM.h"
#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "kernel/TaskList.h"
#include "magic/MagicPool.h"
#include "presentation/Effect_DrawLevelUp.h"
#include "presentation/Flash.h"

CLevelUp::CLevelUp()
    : player(MainTaskList().Get<CStatus>("playerstatus")), pool(MainTaskList().Get<CMagicPool>("playermagic")) {}

void CLevelUp::Init() {
    if (!player || TurnChecker().battleOver == 1) return;
    BGM().Stop();
    SoundEffect().Request("LevelUp1");
    int oldMax = player->maxHp;
    // Hp ends equal to the new maximum, so this is also a full heal: an old maximum of 40 gives 55
    // / 55, one of 90 gives 100 / 100.
    player->maxHp = std::min(oldMax + 15, 100);
    player->hp = std::min(oldMax + 15, player->maxHp);
    if (player->power < 5) ++player->power;
    if (pool && pool->capacity < 10) ++pool->capacity;
    Canvas().AddDraw(new CFlash(Rgb(255, 255, 255)), 2001, "Flash", true);
    Canvas().AddDraw(
        new CEffect_DrawLevelUp(player->screenX, player->screenY, player->spriteWidth, player->spriteHeight), 2000,
        "damage", true);
    AddBattleMessage(player->displayName + "のレベルが上がった。");
}

void CLevelUp::Update() {
    CTaskList& tasks = MainTaskList();
    if (TurnChecker().battleOver == 1 || !player) {
        tasks.RemoveTask(this);
        return;
    }
    // Init stopped the music, so the new track is held back until the jingle is over.
    if (SoundEffect().IsPlaying("LevelUp1")) return;
    CTower* tower = Tower();
    // Power was already raised in Init, so a step from 2 to 3 picks the track for 3.
    if (tower && tower->towerKind == 1)
        BGM().Play(PlayMode::Loop, "famiconstant");
    else
        tasks.AddTask(new CTowerBGM(player->power), 100, "BGM変更", true);
    tasks.RemoveTask(this);
}
