// A beginner tower's stage file (data/BeginnerTower/1-10/BeginnerTower-1.csv):
// chosen on the select screen and climbed: the set-up reads the tower's
// numbers, her magics and the enemies, then the automatic player plays on.
#include "fuzz/DataFuzz.h"
#include "game/Climber.h"
#include "kernel/Mouse.h"
#include "screens/SelectBeginnerTower.h"

namespace {
constexpr long kClimbFrames = 240;
}  // namespace

HIRYO_FUZZ_TARGET(BeginnerStage) {
    datafuzz::Reset();
    datafuzz::PutData("data/BeginnerTower/1-10/BeginnerTower-1.csv", data, size);
    if (datafuzz::Start()) {
        MainTaskList().AddTask(new CSelectBeginnerTower(), 4, "初心選択", true);
        datafuzz::Frames(2);
        datafuzz::Click(120 + 24, 72 + 24);   // tower No.1
        datafuzz::Click(760 + 64, 460 + 16);  // この塔に登る
        ClimbDriver driver(kClimbFrames);
        Mouse().source = [&driver] { return driver.hand; };
        while (driver.OnFrame()) MainTaskList().RunFrame();
        Mouse().source = nullptr;
        datafuzz::Frames(10);
    }
    datafuzz::End();
    return 0;
}
