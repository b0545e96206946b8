// A beginner tower's sign file (data/BeginnerTower/1-10/BeginnerTower-1.txt):
// read when the tower is chosen on the select screen, and drawn on its board
// every frame; chosen again after another one, then climbed.
#include "fuzz/DataFuzz.h"
#include "screens/SelectBeginnerTower.h"

HIRYO_FUZZ_TARGET(BeginnerSign) {
    datafuzz::Reset();
    datafuzz::PutData("data/BeginnerTower/1-10/BeginnerTower-1.txt", data, size);
    if (datafuzz::Start()) {
        MainTaskList().AddTask(new CSelectBeginnerTower(), 4, "初心選択", true);
        datafuzz::Frames(2);
        datafuzz::Click(120 + 24, 72 + 24);  // tower No.1
        datafuzz::Frames(3);
        datafuzz::Click(192 + 24, 72 + 24);  // tower No.2
        datafuzz::Frames(2);
        datafuzz::Click(120 + 24, 72 + 24);  // No.1 again
        datafuzz::Frames(3);
        datafuzz::Click(760 + 64, 460 + 16);  // この塔に登る
        datafuzz::Frames(20);
    }
    datafuzz::End();
    return 0;
}
