// save/begin.dat: the beginner towers' cleared flags, read at start-up and
// written back; the select screen colours the cleared towers' labels, the
// gallery counts the towers cleared in a row, and the exit writes them.
#include "battle/SelectBeginnerTower.h"
#include "fuzz/FuzzTarget.h"
#include "game/Startup.h"
#include "kernel/TaskList.h"
#include "persistence/Save.h"
#include "platform/NullKit.h"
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

HIRYO_FUZZ_TARGET(BeginDat) {
    fuzzing::Prepare();
    fuzzing::PutFile("save/begin.dat", data, size);
    auto& k = static_cast<NullKit&>(kit());
    if (StartMainTaskList()) {  // reads the flags and writes them back
        CTaskList& tasks = MainTaskList();
        tasks.RemoveTask(FindTitle());
        tasks.AddTask(new CSelectBeginnerTower(), 4, "SelectBeginnerTower", true);
        Frames(k, 900, 20, false, 2);
        ClickAt(k, 120 + 24, 72 + 24);              // tower 1: its sign
        ClickAt(k, 120 + 72 * 4 + 24, 72 * 5 + 24);  // tower 25
        Frames(k, 900, 20, false, 2);
        SaveBeginFlags();
        RunExitSequence();
    }
    k.mouse = {};
    ResetGameState();
    return 0;
}
