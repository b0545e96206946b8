/*
 * Holds the set-up and teardown shared by the enemy kinds. MakeStatus must come first, because the
 * actions, the drawing and the status check are all built around the status pointer; FinishSetUp
 * then registers the drawing and the check, and Finalize undoes both.
 */
#include "enemies/Enemy.h"

#include "kernel/Canvas.h"
#include "presentation/AnimationSheet.h"
#include "presentation/UnitDraw.h"

void CEnemy::MakeStatus(int maxHp, int power, int element, const std::string& displayName,
                        const std::string& description, int actPhase) {
    // CStatus takes the phase before the element, the reverse of this method's own order; both are
    // numbers, so a swap would still compile.
    status = new CStatus(maxHp, power, actPhase, element);
    status->displayName = displayName;
    status->description = description;
}

void CEnemy::FinishSetUp() {
    // startFloor has to be set before Init runs, as it is copied here.
    status->floor = startFloor;
    if (!sheet) sheet = new CAnimationSheet("data/Enemy/Zakest.png", 32, 32);
    unitDraw = new CUnitDraw(status, sheet);
    // Added with false here and deleted by Finalize, as is the status check below.
    Canvas().AddDraw(unitDraw, 1500, "unitdraw", false);
    status->spriteWidth = sheet->cellWidth;
    status->spriteHeight = sheet->cellHeight;
    statusCheck = new CStatusCheck(status);
    MainTaskList().AddTask(statusCheck, 2000, "StatusCheck", false);
}

void CEnemy::Finalize() {
    Canvas().RemoveDraw(unitDraw);  // its Finalize releases the sheet
    MainTaskList().RemoveTask(statusCheck);
    // The actions hold the status pointer, so they go before the status is deleted.
    actions.RemoveAll();
    delete unitDraw;
    delete statusCheck;
    delete status;
    unitDraw = nullptr;
    statusCheck = nullptr;
    status = nullptr;
    sheet = nullptr;
}
