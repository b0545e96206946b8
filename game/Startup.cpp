/*
 * Starts, runs and ends a session on the kit. GameMain calls StartGame, repeats GameFrame until it
 * returns false, then calls EndGame; a start that fails returns its code at once and skips the
 * other two. StartMainTaskList fills the main task list and hangs RunExitSequence on it, and
 * RunFrameGroup drives that list, passing back the flag that ends the loop. The exit sequence
 * leaves its result in exitWritesFailed, which EndGame turns into the exit code. ResetGameState
 * puts the shared objects back so that another start can follow in the same process.
 */
#include "game/Startup.h"

#include <cstdio>

#include "battle/TurnChecker.h"
#include "battle/UnitRegistry.h"
#include "game/HandOver.h"
#include "game/Hooks.h"
#include "kernel/BGM.h"
#include "kernel/Canvas.h"
#include "kernel/Controls.h"
#include "kernel/Font.h"
#include "kernel/MainTaskHead.h"
#include "kernel/Mouse.h"
#include "kernel/SoundEffect.h"
#include "kernel/TaskList.h"
#include "persistence/Gallery.h"
#include "persistence/Ranking.h"
#include "persistence/Save.h"
#include "persistence/TokenStore.h"
#include "platform/DataFiles.h"
#include "platform/Kit.h"
#include "platform/SaveFiles.h"
#include "screens/ClickKeeper.h"
#include "screens/Title.h"
#include "screens/TitleDraw.h"
#include "ui/Focus.h"
#include "ui/MessageWindow.h"
#include "ui/Notice.h"

namespace {
constexpr const char* kTypeface = "data/migmix-2p-bold.ttf";
// Integer division makes this 16, so the loop's own pacing may run slightly faster than 60 frames
// a second.
constexpr int kFrameMs = 1000 / 60;
bool exitWritesFailed = false;  // set by the exit sequence
}  // namespace

bool StartMainTaskList(std::string* failure) {
    CTaskList& tasks = MainTaskList();
    tasks.RemoveAll();
    tasks.freezeFrames = tasks.exitRequested = tasks.stopPass = 0;
    // ResetGameState clears this pointer, so each start has to set it again.
    tasks.exitSequence = RunExitSequence;
    InstallGameHooks();
    TokenStore() = CTokenStore();

    std::string fontBytes;
    datafiles::Read(kTypeface, fontBytes);
    // The outcome of the read is not looked at: a failure shows only when Register refuses the
    // bytes, and emptiness merely picks the wording below.
    if (!kit().Fonts().Register(fontBytes)) {
        // The system box may lack Japanese glyphs: the English line says it too.
        std::string english = std::string("Could not load the typeface: ") + kTypeface;
        std::fprintf(stderr, "hiryo: %s (%s)\n", english.c_str(),
                     fontBytes.empty() ? "missing or unreadable" : "not a usable font");
        if (failure) *failure = "フォント読込失敗\n" + english;
        return false;
    }
    tasks.RegisterObject("defaultfont", new CFont());
    // The last argument is true for objects made here with new and false for process-wide ones,
    // which must outlive the list.
    tasks.AddTask(new CMainTaskHead(), 0, "FPS", true);
    tasks.AddTask(&Mouse(), 0, "mouse", false);

    savefiles::LockSaveFolder();
    savefiles::RemoveStaleTemporaries();
    LoadSettings();
    // Writing back what was just loaded shows at the start, rather than at the exit, whether
    // saving works.
    bool saved = SaveSettings();
    LoadBeginFlags();
    saved &= SaveBeginFlags();
    if (savefiles::SavingRefused())
        ShowNotice("別のhiryoが同じセーブフォルダを使っています。\nこちらでは記録・設定・中断を保存しません。");
    else if (!saved)
        ShowNotice("設定を保存できませんでした：" + SaveFailureReason() + "。");

    Canvas().AddDraw(&BGM(), 0, "BGM", false);
    Canvas().AddDraw(&SoundEffect(), 0, "SE", false);
    tasks.AddTask(&Gallery(), 0, "Gallery", false);
    OpenScreen({ScreenId::TitleAtStart});
    return true;
}

bool RunExitSequence() {
    CTaskList& tasks = MainTaskList();
    tasks.UnregisterObject("defaultfont");
    tasks.RemoveAll();
    Canvas().Finalize();
    // The &= operator does not short-circuit, so one failed write still lets the later ones run.
    bool ok = TokenStore().Save();
    ok &= SaveSettings();
    ok &= SaveBeginFlags();
    ok &= Gallery().Write();
    exitWritesFailed = !ok && !savefiles::SavingRefused();
    if (exitWritesFailed) std::fprintf(stderr, "hiryo: not every save file could be written at the exit\n");
    return ok;
}

void ResetGameState() {
    CTaskList& tasks = MainTaskList();
    // The lists are emptied first because they hold pointers to the mouse, the sound objects and
    // the gallery, which are overwritten below.
    tasks.RemoveAll();
    Canvas().Finalize();
    ForgetUnits();
    tasks.freezeFrames = tasks.exitRequested = tasks.stopPass = 0;
    tasks.exitSequence = nullptr;
    TurnChecker() = CTurnChecker();
    CMessageWindow& log = MessageWindow();
    log.lines.clear();
    log.visible = false;
    log.shown = 0;
    Mouse() = CMouse();
    BGM() = CBGM();
    SoundEffect() = CSoundEffect();
    Gallery() = CGallery();
    SaveRecord() = CSave();
    Ranking().clear();
    TokenStore() = CTokenStore();
    ResetTitleSky();
    ClickKeeper().Reset();
    Notice().Hide();
    Controls().Reset();
    Focus().Reset();
    InstallGameHooks();
}

int RunFrameGroup() {
    CTaskList& tasks = MainTaskList();
    const int speed = SaveRecord().BattleSpeed();
    int exitNow = 0;
    // At speed 4 in a busy battle, i = 0, 1 and 2 run hidden and i = 3 is drawn. Outside a busy
    // battle the first pass is already the drawn one.
    for (int i = 0;; ++i) {
        // While the battle runs, a faster speed runs more game frames per
        // shown frame: the same frames as at 1x, fewer of them drawn.
        const bool busy = BattleBusy();
        const bool hidden = i + 1 < speed && busy;
        ClickKeeper().Watch(busy, !hidden);
        tasks.showFrame = !hidden;
        int started = kit().Clock().Now();
        auto* pacer = dynamic_cast<CMainTaskHead*>(tasks.FindTask("FPS"));
        long pacedBefore = pacer ? pacer->paced : 0;
        exitNow = tasks.RunFrame();
        // The pacer is looked up again because the frame may have removed its task, leaving the
        // earlier pointer dangling. An unchanged paced count means its Update did not run in this
        // frame.
        if (exitNow != 1) {
            // The frame pacer is a task: a frozen frame does not run it, so the
            // loop counts the frame for it; without it the loop holds 60
            // frames a second itself.
            pacer = dynamic_cast<CMainTaskHead*>(tasks.FindTask("FPS"));
            if (pacer && pacer->paced == pacedBefore) {
                pacer->Update();
            } else if (!pacer && !hidden) {
                // Only drawn frames wait here: one that took 5 ms sleeps 11 more, while hidden
                // ones go straight on.
                int spent = kit().Clock().Now() - started;
                if (spent < kFrameMs) kit().Clock().Sleep(kFrameMs - spent);
            }
        }
        tasks.showFrame = true;
        if (exitNow == 1 || !hidden || !BattleBusy()) return exitNow;
    }
}

int StartGame(const RunOptions& options) {
    exitWritesFailed = false;
    if (!kit().Init(KitConfig{})) return -1;
    std::string failure;
    if (!StartMainTaskList(&failure)) {
        // The box comes once the kit is down: the system box may run in a
        // forked process, which must not inherit the sound thread's locks.
        kit().Shutdown();
        kit().Desktop().MessageBox(failure, "");
        return 1;
    }
    // The title is already open at this point, so a set-up run from here can take it down and put
    // its own scene in place.
    if (options.onStarted) options.onStarted();
    return 0;
}

bool GameFrame(const RunOptions& options, long& frames) {
    if (!kit().Input().ProcessMessages()) return false;
    // A paused pass keeps the loop alive but neither calls onFrame nor counts a frame.
    if (kit().Input().Paused()) return true;
    if (options.onFrame && !options.onFrame(frames)) return false;
    int exitNow = RunFrameGroup();
    // The count goes up once per frame group, however many game frames ran inside it. With a limit
    // of 3, the third group still runs and then ends the loop.
    if (++frames == 1 && options.onFirstFrame) options.onFirstFrame();
    if (exitNow == 1) return false;
    return !(options.frameLimit > 0 && frames >= options.frameLimit);
}

int EndGame() {
    kit().Shutdown();
    return exitWritesFailed ? kExitWritesFailed : 0;
}

int GameMain(const RunOptions& options) {
    if (int code = StartGame(options); code != 0) return code;
    long frames = 0;
    while (GameFrame(options, frames)) {}
    return EndGame();
}
