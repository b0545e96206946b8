// Data files that once broke a reader (found by the fuzz targets of fuzz/):
// each case is the small damaged file and what the game does with it now.
#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "DataRoot.h"
#include "Fixture.h"
#include "battle/Status.h"
#include "battle/Tower.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "platform/DataFiles.h"
#include "screens/BeginnerTowerInit.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

class FuzzRegressionDataTest : public DataRootTest {
protected:
    void SetUp() override {
        DataRootTest::SetUp();
        datafiles::ForgetReports();
    }
    void TearDown() override {
        DataRootTest::TearDown();
        datafiles::ForgetReports();
    }
};

// A stage whose heroine the game cannot hold (hit points past the cap of
// 100, a power whose blows overflow) is a damaged stage: no tower, one line
// on stderr. At the limits the tower stands.
TEST_F(FuzzRegressionDataTest, StageNumbersBeyondTheHeroinesLimits) {
    struct Case {
        const char* numbers;
        bool usable;
    };
    const Case cases[] = {
        {"1000,2147483647,-5,1000,99", false},  // the fuzzer's: a gauge 8 x 2147483647 pixels wide
        {"10,101,1,1,0", false},
        {"10,20,2147483647,1,0", false},
        {"10,20,-1,1,0", false},
        {"10,-2147483648,1,1,0", false},
        {"10,100,100,1,0", true},
        {"10,1,0,10,0", true},
    };
    UseOwnData("stage-limits", {"BeginnerTower"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbers);
        ResetGameState();
        datafiles::ForgetReports();
        WriteData("BeginnerTower/1-10/BeginnerTower-1.csv",
                  std::string("h\r\n") + c.numbers + "\r\nFire\r\nu\r\nZako,2\r\n");
        ASSERT_TRUE(StartWithoutTitle());
        testing::internal::CaptureStderr();
        MainTaskList().AddTask(new CBeginnerTowerInit(1), 4, "towerOn", true);
        Frame(3);
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.usable) {
            ASSERT_NE(Tower(), nullptr);
            CUnitBase* player = FindByKind("Player");
            ASSERT_NE(player, nullptr);
            EXPECT_LE(player->status->maxHp, CBeginnerTowerInit::kMaxHp);
            EXPECT_FALSE(Contains(err, "unusable")) << err;
        } else {
            EXPECT_EQ(Tower(), nullptr);
            EXPECT_EQ(UnitCount(), 0u);
            EXPECT_TRUE(Contains(err, "BeginnerTower-1.csv has unusable tower numbers")) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
}

// A damaged file's text reaches stderr as one line: its control bytes
// (a carriage return, an escape) are shown as '?'.
TEST_F(FuzzRegressionDataTest, ReportsKeepControlBytesOffTheTerminal) {
    testing::internal::CaptureStderr();
    datafiles::ReportOnce("stage \"a\rb\x1b[2J\nc\x7f\"");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "hiryo: stage \"a?b?[2J?c?\"\n");
}
