/*
 * Sets up a session, runs frames until the window closes, the exit flag is raised or the frame
 * limit is reached, and holds the sequence that saves everything at exit. The kit is initialised
 * before any of the set-up, which needs it for the typeface, and shut down after the last frame.
 */
#include "kernel/Startup.h"

#include "kernel/BGM.h"
#include "kernel/Canvas.h"
#include "kernel/Font.h"
#include "kernel/MainTaskHead.h"
#include "kernel/Mouse.h"
#include "kernel/SoundEffect.h"
#include "kernel/TaskList.h"
#include "persistence/Save.h"
#include "persistence/TokenStore.h"
#include "platform/DataFiles.h"
#include "platform/Kit.h"
#include "screens/Gallery.h"

bool StartMainTaskList() {
    CTaskList& tasks = MainTaskList();
    tasks.RemoveAll();
    tasks.freezeFrames = tasks.exitRequested = tasks.stopPass = 0;
    TokenStore() = CTokenStore();

    std::string fontBytes;
    datafiles::Read("data/migmix-2p-bold.ttf", fontBytes);
    if (!kit().RegisterFont(fontBytes)) {
        kit().MessageBox("フォント読込失敗", "");
        return false;
    }
    tasks.RegisterObject("defaultfont", new CFont());
    // Equal priorities run in the order added, so the pacer updates first, the mouse next and the
    // gallery after both.
    tasks.AddTask(new CMainTaskHead(), 0, "FPS", true);
    tasks.AddTask(&Mouse(), 0, "mouse", false);

    LoadSettings();
    SaveSettings();
    LoadBeginFlags();
    SaveBeginFlags();

    // The last argument, false, marks shared objects that the list must not delete when it is
    // emptied.
    Canvas().AddDraw(&BGM(), 0, "BGM", false);
    Canvas().AddDraw(&SoundEffect(), 0, "SE", false);
    tasks.AddTask(&Gallery(), 0, "Gallery", false);
    return true;
}

void RunExitSequence() {
    CTaskList& tasks = MainTaskList();
    tasks.UnregisterObject("defaultfont");
    // Tasks go before the canvas because their clean-up still uses it: CMainTaskHead clears
    // beforePresent and CTimer removes its draw.
    tasks.RemoveAll();
    Canvas().Finalize();
    TokenStore().Save();
    SaveSettings();
    SaveBeginFlags();
    Gallery().Write();
}

int GameMain(const RunOptions& options) {
    if (!kit().Init(KitConfig{})) return -1;
    StartMainTaskList();
    long frames = 0;
    while (kit().ProcessMessages()) {
        int exitNow = MainTaskList().RunFrame();
        if (++frames == 1 && options.onFirstFrame) options.onFirstFrame();
        if (exitNow == 1) break;
        if (options.frameLimit > 0 && frames >= options.frameLimit) break;
    }
    kit().Shutdown();
    return 0;
}
