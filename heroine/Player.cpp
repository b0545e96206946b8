/*
 * Builds the player's parts, runs her actions during her phase and takes the parts down again.
 * Init makes the status first, since the pool, the drawing and the action handler all receive it.
 * Update lets the private action list run only while turnPhase is 0, and reports a spent turn
 * through the turn checker's advance. Finalize undoes Init and clears the pointers.
 */
#include "heroine/Player.h"

#include <array>

#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "heroine/PlayerAction.h"
#include "kernel/Canvas.h"
#include "magic/MagicPool.h"
#include "persistence/Save.h"
#include "presentation/AnimationSheet.h"
#include "presentation/FloorDraw.h"
#include "presentation/TopPlayerStatusDraw.h"
#include "presentation/UnitDraw.h"

void CPlayer::Init() {
    status = new CPlayerStatus(initialMaxHp, initialPower, 0, kNoElement);
    magicPool = new CMagicPool(magicSlots, status);
    status->displayName = "ruz";
    status->kindName = "Player";
    status->floor = startFloor;
    status->direction = 0;
    bool usual = SaveRecord().UsualLook();
    sheet = new CAnimationSheet(usual ? "data/image/Player.png" : "data/image/Player_short.png", 48, 72);
    Canvas().AddDraw(new CTopPlayerStatusDraw(status), 3000, "statusdraw", true);
    // The status carries the cell size so that code holding only the status, such as CLevelUp's
    // effect, knows how large she is drawn.
    status->spriteWidth = sheet->cellWidth;
    status->spriteHeight = sheet->cellHeight;
    unitDraw = new CUnitDraw(status, sheet);
    Canvas().AddDraw(unitDraw, 1500, "playerdraw", true);
    Canvas().AddDraw(new CFloorDraw(status), 3000, "floordraw", true);
    actions.AddTask(new CPlayerAction(status, magicPool, unitDraw), 1, "playeraction", true);
    statusCheck = new CStatusCheck(status);
    MainTaskList().AddTask(statusCheck, 2000, "StatusCheck", true);
    // Other code finds her by these two names; CLevelUp looks both up in its constructor.
    MainTaskList().RegisterObject("playerstatus", status);
    MainTaskList().RegisterObject("playermagic", magicPool);
    tower = Tower();
}

void CPlayer::Update() {
    status->hidden = 0;
    CTurnChecker& turn = TurnChecker();
    // Sleep marks the turn as spent before the actions run, so in phase 0 advance can be set
    // without a choice by the player; in other phases the mark is cleared again just below.
    if (status->conditions[kSleep] > 0) status->acted = 1;
    if (turn.turnPhase != 0) {
        status->acted = 0;
        return;
    }
    // Cleared before the actions run, so advance reflects what acted says in this frame.
    turn.advance = 0;
    actions.UpdateAll();
    if (status->acted != 0) turn.advance = 1;
}

void CPlayer::Finalize() {
    // The handler holds pointers to the status, the pool and the drawing, so it goes before they
    // do.
    actions.RemoveTask(actions.FindTask("playeraction"));
    actions.RemoveAll();
    Canvas().RemoveDraw(Canvas().FindDraw("statusdraw"));
    Canvas().RemoveDraw(Canvas().FindDraw("floordraw"));
    Canvas().RemoveDraw(unitDraw);  // owned: deleted with its sheet
    unitDraw = nullptr;
    sheet = nullptr;
    // The registry owns the status and the pool; only drop them when they are ours.
    if (MainTaskList().GetObject("playerstatus") == status) MainTaskList().UnregisterObject("playerstatus");
    if (MainTaskList().GetObject("playermagic") == magicPool) MainTaskList().UnregisterObject("playermagic");
    status = nullptr;
    magicPool = nullptr;
    MainTaskList().RemoveTask(statusCheck);
    statusCheck = nullptr;
}

void CPlayer::WriteSaveRecord(std::vector<unsigned char>& out) {
    CUnitBase::WriteSaveRecord(out);
    // Starts zeroed, so without a pool magicRecord still gets its full kRecordBytes. The pool's
    // bytes go there and not into out.
    std::array<uint8_t, CMagicPool::kRecordBytes> record{};
    if (magicPool) magicPool->WriteRecord(record);
    magicRecord.assign(record.begin(), record.end());
}
