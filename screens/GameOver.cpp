/*
 * Plays out a defeat, from the last message to the next screen. Init ends the battle, stops the
 * timer, changes the music and hides the heroine's open windows. Update then steps through a
 * click, the record's comment and its button, and leaves; only the main tower registers a run.
 * stopPass is set again in every frame of this, so it holds until the task is gone.
 */
#include "screens/GameOver.h"

#include "battle/Status.h"
#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitDead.h"
#include "battle/UnitRegistry.h"
#include "heroine/ActionBar.h"
#include "heroine/PlayerAction.h"
#include "kernel/BGM.h"
#include "kernel/Font.h"
#include "kernel/Mouse.h"
#include "kernel/TaskList.h"
#include "kernel/Timer.h"
#include "persistence/Gallery.h"
#include "persistence/Save.h"
#include "platform/SaveFiles.h"
#include "presentation/EnemyWindow.h"
#include "screens/HandOver.h"
#include "screens/RecordResist.h"
#include "ui/MessageWindow.h"
#include "ui/Notice.h"

// With no killer the name stays empty.
CGameOver::CGameOver(CUnitBase* player, CStatus* killer, int deathFloor)
    : player(player), killer(killer), deathFloor(deathFloor), killerName(killer ? killer->displayName : "") {}

CGameOver::~CGameOver() { delete registration; }

void CGameOver::Init() {
    CTaskList& tasks = MainTaskList();
    MessageWindow().shown = 0;  // the defeat line stands alone
    // Also keeps CGameClear, which tests this flag, from declaring a clear.
    TurnChecker().battleOver = 1;
    tasks.stopPass = 1;
    CTower* tower = Tower();
    towerKind = tower ? tower->towerKind : 0;
    BGM().Play(PlayMode::Loop, "family corn");
    MessageWindow().AddMessage(IntToText(deathFloor) + "階で力尽きた……。", true);
    tasks.RemoveTask(tasks.FindTask(SlotOf(ScreenId::PauseBarMain).name));
    if (auto* timer = dynamic_cast<CTimer*>(tasks.FindTask("Timer"))) timer->running = false;
    if (player)
        if (auto* action = dynamic_cast<CPlayerAction*>(player->actions.FindTask("playeraction"))) {
            if (action->actionBar) action->actionBar->HideMagicWindow();
            if (action->enemyWindow) action->enemyWindow->Hide();
        }
    // Only main tower defeats are counted.
    if (towerKind == 0) Gallery().Add(CGallery::kDefeats);
}

void CGameOver::Update() {
    CTaskList& tasks = MainTaskList();
    switch (step) {
    case 0:
        if (Mouse().leftFrames != 1) break;
        if (towerKind == 0 && player && player->status) {
            registration =
                new CRecordResist(*player->status, player->magicPool, 0, 0, killerName + "による攻撃で力尽きる。");
            step = 1;
        } else {
            // A beginner tower, or a missing player or status, goes straight to leaving.
            step = 3;
        }
        break;
    case 1:
        if (!registration || registration->CommentStep() == 1) step = 2;
        break;
    case 2:
        if (!registration || registration->ButtonStep() == 1) step = 3;
        break;
    default: {
        // The unit goes only now because the registration was built from its status and magic
        // pool; the pointer is cleared so that nothing uses it afterwards.
        RemoveUnit(player);
        player = nullptr;
        // A beginner tower keeps its progress too; either failed write is told.
        bool saved = SaveSettings();
        // The compound form still calls SaveBeginFlags when the first write failed.
        if (towerKind == 1) saved &= SaveBeginFlags();
        if (!saved && !savefiles::SavingRefused())
            ShowNotice("記録と設定を保存できませんでした：\n" + SaveFailureReason() + "。");
        if (towerKind == 1) {
            HandOver({ScreenId::BeginnerSelect});
        } else {
            HandOver({ScreenId::TitleMenu});
        }
        // Requested after the next screen, the reverse of the order CGameClear uses.
        HandOver({ScreenId::TearDown});
        tasks.stopPass = 1;
        tasks.RemoveTask(this);
        return;
    }
    }
    // Reached by the waiting steps only; the leaving step returns earlier and sets the flag
    // itself.
    tasks.stopPass = 1;  // nothing behind the defeat acts
}
