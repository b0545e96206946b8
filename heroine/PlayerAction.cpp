/*
 * Reads the mouse once per update and turns it into at most one area's worth of actions. Update
 * tries the areas in order: the log, the action bar, then the field, and an area under the pointer
 * keeps the click from the later ones. Attacks, moves and casts become tasks on the main list,
 * while freezeFrames and inputWait space them out. Cast and Forget both take the magic out of the
 * pool.
 */
#include "heroine/PlayerAction.h"

#include "battle/Attack.h"
#include "battle/Move.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "heroine/ActionBar.h"
#include "kernel/Canvas.h"
#include "kernel/Mouse.h"
#include "kernel/SoundEffect.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "presentation/AnimationSheet.h"
#include "presentation/EnemyWindow.h"
#include "presentation/Scroll.h"
#include "presentation/UnitDraw.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/MessageWindow.h"

CPlayerAction::CPlayerAction(CStatus* status, CMagicPool* pool, CUnitDraw* unitDraw)
    : status(status), actionBar(new CActionBar(status, pool)), magicPool(pool), unitDraw(unitDraw),
      enemyWindow(new CEnemyWindow("data/image/window/Window1.png")) {
    // Added as not owned: Finalize takes it off the canvas, and the destructor deletes it
    // afterwards.
    Canvas().AddDraw(enemyWindow, 3100, "enemywindow", false);
}

CPlayerAction::~CPlayerAction() {
    delete actionBar;
    delete enemyWindow;
}

void CPlayerAction::Init() {
    // Null when there is no such draw or it is of another type; Update then uses an offset of 0.
    camera = dynamic_cast<CScroll*>(Canvas().FindDraw("scroll"));
    Focus().play = [this](MouseState& pointer) { return keyPlay.Steer(pointer); };
}

void CPlayerAction::Finalize() {
    // The function set in Init captures this, so it must not outlive the handler.
    Focus().play = nullptr;
    Canvas().RemoveDraw(enemyWindow);
    if (actionBar) actionBar->Finalize();
}

void CPlayerAction::Update() {
    CTurnChecker& turn = TurnChecker();
    CTaskList& tasks = MainTaskList();
    const CMouse& mouse = Mouse();
    int mx = mouse.mouseX, my = mouse.mouseY;

    // Hidden before the wait is checked, so the enemy tooltip also disappears while input is
    // blocked.
    enemyWindow->Hide();
    if (turn.inputWait > 0) return;
    actionBar->HideMagicWindow();
    // Must come before the button states are read further down.
    actionBar->Update();

    CMessageWindow& log = MessageWindow();
    if (log.visible && mouse.Contains(log.x, log.y, log.w, log.h)) {
        if (mouse.leftFrames == 1) log.Hide();
        return;
    }

    if (mouse.Contains(actionBar->barX, actionBar->barY, actionBar->barWidth, actionBar->barHeight)) {
        if (actionBar->attackButton->state == CButton::kLeftClicked) {
            actionBar->HideMagicWindow();
            SoundEffect().Request("Attack1");
            tasks.freezeFrames = turn.inputWait + 12;
            tasks.AddTask(new CAttack(status), 300, "attack", true);
            unitDraw->StartAttackPose();
        }
        // Bounded by both counts, because the capacity can grow (CLevelUp raises it) independently
        // of how many buttons the bar has.
        for (int i = 0; i < magicPool->capacity && i < static_cast<int>(actionBar->magicButtons.size()); ++i) {
            int state = actionBar->magicButtons[static_cast<size_t>(i)]->state;
            if (state == CButton::kLeftClicked) {
                // The seal stops casting only; a right click still forgets the magic.
                if (status->conditions[kSeal] > 0) {
                    AddBattleMessage("魔法は封印されている！");
                    return;
                }
                Cast(i);
            } else if (state == CButton::kRightClicked) {
                Forget(i);
            }
        }
        return;
    }

    // Tests for held rather than just pressed, so holding the button keeps walking; the inputWait
    // of 16 keeps the next step from being queued in the very next frame.
    if (mouse.leftFrames > 0) {
        tasks.AddTask(new CMove(status, 1, true), 500, "move", true);
        turn.inputWait = 16;
        log.Hide();
    }
    // Flips the direction between 0 and 1, once per press.
    if (mouse.rightFrames == 1) status->direction = 1 - status->direction;

    int offsetX = camera ? camera->offsetX : 0;
    // The camera offset turns the screen x into a field x, and columns are 64 wide: mx 100 with
    // offset 200 gives 300 / 64, column 4.
    CUnitBase* unit = UnitAt((mx + offsetX) / 64);
    // The column says nothing about height, so the pointer must also lie on the sprite; the sheet
    // is tested first because its cell size is read.
    if (unit && unit->status->actPhase != 0 && unit->sheet &&
        mouse.Contains(unit->status->screenX, unit->status->screenY, unit->sheet->cellWidth, unit->sheet->cellHeight))
        enemyWindow->Show(*unit->status, mx + 36, my + 16);
}

void CPlayerAction::Cast(int slot) {
    actionBar->HideMagicWindow();
    CMagic* pooled = magicPool->At(slot);
    if (!pooled) return;
    CTaskList& tasks = MainTaskList();
    SoundEffect().Request("Magic1");
    AddBattleMessage("「" + pooled->displayName + "」を唱えた。");
    tasks.freezeFrames = TurnChecker().inputWait + 8;
    // A separate magic is created from the pooled one's name while that is still in the pool;
    // pooled is not used after its removal.
    CMagic* cast = CreateMagic(pooled->internalName, status);
    magicPool->Remove(pooled);  // a cast magic leaves the pool before it acts
    if (cast) cast->BeginCast();
    tasks.AddTask(cast, 100, "magic", true);
    unitDraw->StartMagicPose();
}

void CPlayerAction::Forget(int slot) {
    actionBar->HideMagicWindow();
    CMagic* pooled = magicPool->At(slot);
    if (!pooled) return;
    AddBattleMessage("「" + pooled->displayName + "」を忘れた。");
    MainTaskList().freezeFrames = TurnChecker().inputWait + 4;
    // Forgetting queues no task, so it marks the turn as spent itself; CPlayer::Update then sets
    // advance.
    status->acted = 1;
    magicPool->Remove(pooled);
}
