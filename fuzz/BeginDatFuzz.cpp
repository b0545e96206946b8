// save/begin.dat: the beginner towers' cleared flags, read at start-up and
// written back; the select screen colours the cleared towers' labels, the
// gallery counts the towers cleared in a row, and the exit writes them.
#include "fuzz/FuzzTarget.h"
#include "game/Startup.h"
#include "kernel/TaskList.h"
#include "persistence/Save.h"
#include "platform/NullKit.h"
#include "screens/SelectBeginnerTower.h"
#include "screens/Title.h"

HIRYO_FUZZ_TARGET(BeginDat) {
    fuzzing::Prepare();
    fuzzing::PutFile("save/begin.dat", data, size);
    auto& k = static_cast<NullKit&>(kit());
    if (StartMainTaskList()) {  // reads the flags and writes them back
        CTaskList& tasks = MainTaskList();
        tasks.RemoveTask(FindTitle());
        tasks.AddTask(new CSelectBeginnerTower(), 4, "SelectBeginnerTower", true);
        fuzzing::Point(900, 20);
        fuzzing::Frames(2);
        fuzzing::Click(120 + 24, 72 + 24);               // tower 1: its sign
        fuzzing::Click(120 + 72 * 4 + 24, 72 * 5 + 24);  // tower 25
        fuzzing::Point(900, 20);
        fuzzing::Frames(2);
        SaveBeginFlags();
        RunExitSequence();
    }
    k.mouse = {};
    ResetGameState();
    return 0;
}
