// save/system.dat: the settings block, read at start-up after the ranking and
// written back at once; the volumes go to the music and the sound effects,
// the display flags to the frame counter, the timer and the options screen,
// whose OK writes them back as the game does.
#include "fuzz/FuzzTarget.h"
#include "game/Startup.h"
#include "kernel/BGM.h"
#include "kernel/SoundEffect.h"
#include "kernel/TaskList.h"
#include "kernel/Timer.h"
#include "persistence/Save.h"
#include "platform/NullKit.h"
#include "screens/Option.h"
#include "screens/Title.h"

namespace {
void Frames(NullKit& k, int x, int y, bool left, int n) {
    k.mouse = {x, y, left, false};
    for (int i = 0; i < n; ++i) MainTaskList().RunFrame();
}
void ClickAt(NullKit& k, int x, int y) {
    Frames(k, x, y, false, 1);
    Frames(k, x, y, true, 1);
    Frames(k, x, y, false, 1);
}
}  // namespace

HIRYO_FUZZ_TARGET(SystemDat) {
    fuzzing::Prepare();
    fuzzing::PutFile("save/system.dat", data, size);
    auto& k = static_cast<NullKit&>(kit());
    if (StartMainTaskList()) {  // reads the ranking and the settings, writes them back
        CTaskList& tasks = MainTaskList();
        tasks.RemoveTask(FindTitle());
        tasks.AddTask(new CTimer(), 3, "Timer", true);
        BGM().Play(PlayMode::Loop, "キラキラ");
        SoundEffect().Request("Punch");
        Frames(k, 900, 520, false, 2);
        tasks.AddTask(new COption(), 3, "Option", true);
        Frames(k, 900, 520, false, 2);
        ClickAt(k, 310, 248);  // the first toggle
        ClickAt(k, 408, 420);  // OK
        SaveSettings();
        RunExitSequence();
    }
    k.mouse = {};
    ResetGameState();
    return 0;
}
