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
        fuzzing::Point(900, 520);
        fuzzing::Frames(2);
        tasks.AddTask(new COption(), 3, "Option", true);
        fuzzing::Point(900, 520);
        fuzzing::Frames(2);
        fuzzing::Click(310, 248);  // the first toggle
        fuzzing::Click(408, 420);  // OK
        SaveSettings();
        RunExitSequence();
    }
    k.mouse = {};
    ResetGameState();
    return 0;
}
