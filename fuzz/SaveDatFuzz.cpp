// save/save.dat: a suspended climb. The title's start resumes it: the main
// tower's set-up with its resume flag, whose loader brings back the units
// and the magic pool one frame later. Then the climb plays on for a few
// dozen frames under the automatic player (units act, draw, fall, teach),
// is suspended again as the pause bar does, and the game state is reset.
#include "fuzz/FuzzTarget.h"
#include "game/Climber.h"
#include "game/Startup.h"
#include "kernel/Mouse.h"
#include "kernel/TaskList.h"
#include "persistence/Save.h"
#include "platform/NullKit.h"
#include "platform/SaveFiles.h"
#include "screens/Title.h"
#include "screens/TowerInit.h"

HIRYO_FUZZ_TARGET(SaveDat) {
    fuzzing::Prepare();
    fuzzing::PutFile("save/save.dat", data, size);
    auto& k = static_cast<NullKit&>(kit());
    k.Random().Seed(1);
    if (StartMainTaskList()) {
        CTaskList& tasks = MainTaskList();
        tasks.RemoveTask(FindTitle());
        tasks.AddTask(new CTowerInit(100, CTitle::SuspendFileExists()), 4, "towerOn", true);
        ClimbDriver driver(1000);
        Mouse().source = [&driver] { return driver.hand; };
        bool playing = true;
        for (int frame = 0; frame < 40 && tasks.exitRequested != 1; ++frame) {
            if (playing) playing = driver.OnFrame();
            if (!playing) driver.hand = {480, 200, false, false};
            tasks.RunFrame();
        }
        CSave& save = SaveRecord();
        save.Init();
        savefiles::WriteAtomic(CSave::kSuspendFile, save.SuspendBytes());
        Mouse().source = nullptr;
    }
    k.mouse = {};
    ResetGameState();
    return 0;
}
