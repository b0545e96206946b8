/*
 * Watches a climb until it is won, then carries the victory through to the next screen. State 0
 * tests for the win every frame and books it, state 1 announces and saves it, and state 2 walks
 * through the steps: a click, the record's comment, its button, and leaving. Beginner towers skip
 * the registration. Each stage returns after its work, so the next begins on a later frame.
 */
#include "screens/GameClear.h"

#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "kernel/Font.h"
#include "kernel/Mouse.h"
#include "kernel/TaskList.h"
#include "kernel/Timer.h"
#include "persistence/Gallery.h"
#include "persistence/Save.h"
#include "platform/SaveFiles.h"
#include "screens/HandOver.h"
#include "screens/RecordResist.h"
#include "ui/MessageWindow.h"
#include "ui/Notice.h"

namespace {
constexpr int kThirtyMinutes = 1800000;
}  // namespace

CGameClear::~CGameClear() { delete registration; }

// The tower is looked up once here; without one, Update never gets past state 0.
void CGameClear::Init() {
    state = 0;
    tower = Tower();
    step = 0;
    towerKind = tower ? tower->towerKind : 0;
    clearTime = 0;
}

void CGameClear::Update() {
    CTaskList& tasks = MainTaskList();
    if (state == 0) {
        CTurnChecker& checker = TurnChecker();
        // battleOver is also set by the defeat, so a lost climb cannot be cleared afterwards.
        if (checker.battleOver != 0 || checker.turnPhase != 3 || !tower || !player || !player->status) return;
        if (player->status->floor != tower->floorCount || FindByKind("LastKeeper")) return;
        tasks.freezeFrames = checker.inputWait;  // the last walk finishes its glide
        checker.battleOver = 1;
        // Stages count from 1 and flags from 0, so stage 1 sets flag 0; the range test keeps the
        // index inside the array.
        if (towerKind == 1 && tower->stage >= 1 && tower->stage <= static_cast<int>(CSave::kBeginnerTowers))
            SaveRecord().beginnerFlags[static_cast<size_t>(tower->stage - 1)] = 1;
        if (towerKind == 0) Gallery().Add(CGallery::kClears);
        // A resumed climb has no timer: its time is unknown (0) and earns no quick-clear unlock.
        if (auto* timer = dynamic_cast<CTimer*>(tasks.FindTask("Timer"))) {
            // 1800000 ms is 30 minutes, and exactly 30 still counts.
            if (towerKind == 0 && timer->elapsed <= kThirtyMinutes) Gallery().Unlock(9);
            clearTime = timer->elapsed;
            timer->running = false;
        }
        state = 1;
        return;
    }
    if (state == 1) {
        if (towerKind == 0)
            MessageWindow().AddMessage("緋陵の塔を踏破した！", true);
        else
            MessageWindow().AddMessage("初心の塔 No." + IntToText(tower ? tower->stage : 0) + "を登り切った！", true);
        const bool settingsSaved = SaveSettings();  // both are written, whatever the first gives
        const bool flagsSaved = SaveBeginFlags();
        if (!(settingsSaved && flagsSaved) && !savefiles::SavingRefused())
            ShowNotice("記録と設定を保存できませんでした：\n" + SaveFailureReason() + "。");
        tasks.RemoveTask(tasks.FindTask(SlotOf(ScreenId::PauseBarMain).name));
        state = 2;
        return;
    }
    switch (step) {
    case 0:
        if (Mouse().leftFrames != 1) return;
        if (towerKind == 0 && player && player->status) {
            registration = new CRecordResist(*player->status, player->magicPool, 1, clearTime, "無事、踏破。");
            step = 1;
        } else {
            step = 3;
        }
        return;
    case 1:
        // Polled once a frame until it answers 1; a null registration counts as finished.
        if (!registration || registration->CommentStep() == 1) step = 2;
        return;
    case 2:
        if (!registration || registration->ButtonStep() == 1) step = 3;
        return;
    default: {
        if (!SaveSettings() && !savefiles::SavingRefused())
            ShowNotice("記録と設定を保存できませんでした：\n" + SaveFailureReason() + "。");
        // The tear-down removes this task: leave first, keeping what comes next.
        const bool beginner = towerKind == 1;
        // This clear was already added in state 0, so 2 means the second one; from then on the
        // ending is skippable. Read, like the tower kind, before the task is removed.
        const bool repeated = Gallery().Get(CGallery::kClears) >= 2;
        tasks.RemoveTask(this);
        HandOver({ScreenId::TearDownAfterClear});
        if (beginner)
            HandOver({ScreenId::BeginnerSelect});
        else
            HandOver({ScreenId::Ending, 0, repeated ? 1 : 0});
        return;
    }
    }
}
