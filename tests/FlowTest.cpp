// Whole sessions through the real frame loop: from the title into a climb,
// a suspend and the resume at the next start, a defeat registered in the
// ranking, and the headless climbs of the balance runs.
#include <filesystem>

#include "Fixture.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "enemies/Enemy.h"
#include "game/Climber.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "persistence/Gallery.h"
#include "persistence/Ranking.h"
#include "screens/Title.h"
#include "ui/Button.h"
#include "ui/MessageWindow.h"

namespace {

class FlowTest : public GameTest {
protected:
    // From the prologue through the logo to the menu, then the main tower.
    void ClimbFromTheTitle() {
        Frame(3);
        Click(480, 200);  // the prologue ends
        Click(480, 200);  // the logo gives way to the menu
        auto* title = FindTitle();
        ASSERT_NE(title, nullptr);
        ASSERT_EQ(title->phase, CTitle::kMenu);
        Click(210 + 96, 270 + 48);  // the main button
        Frame(2);
        ASSERT_EQ(FindTitle(), nullptr);
    }
    std::vector<std::pair<std::string, int>> Lineup() {
        std::vector<std::pair<std::string, int>> out;
        for (CUnitBase* u : Units()) out.emplace_back(u->status->kindName, u->status->floor);
        return out;
    }
    void UntilPlayerTurn() {
        nullKit->mouse = {900, 300, false, false};
        CTaskList& tasks = MainTaskList();
        for (int i = 0; i < 900; ++i) {
            CUnitBase* p = FindByKind("Player");
            if (p && TurnChecker().turnPhase == 0 && p->status->acted == 0 && tasks.freezeFrames == 0 &&
                TurnChecker().inputWait == 0 && !tasks.FindTask("move") && !tasks.FindTask("attack"))
                return;
            Frame();
        }
        FAIL() << "the player's turn never came";
    }
};

TEST_F(FlowTest, NewClimbFromTheTitle) {
    ASSERT_TRUE(StartMainTaskList());
    ClimbFromTheTitle();
    std::vector<std::pair<std::string, int>> expected = {{"Player", 1},       {"FloorKeeper", 30}, {"SuperKeeper", 70},
                                                         {"LastKeeper", 100}, {"Zakest", 6},       {"Zakest", 8}};
    auto lineup = Lineup();
    ASSERT_GE(lineup.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lineup[i], expected[i]) << i;
    ASSERT_FALSE(MessageWindow().lines.empty());
    EXPECT_EQ(MessageWindow().lines.front(), "重い扉を開き、中へと足を踏み入れた。");
    EXPECT_EQ(Gallery().Get(CGallery::kRuns), 1);
    CMagicPool* pool = PlayerMagic();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->Count(), 3);
    EXPECT_EQ(pool->At(0)->internalName, "Fire");
    EXPECT_EQ(pool->At(2)->internalName, "Water");
}

// Suspend from the pause bar, then a new start of the program resumes the
// climb from the title and the file is gone.
TEST_F(FlowTest, SuspendThenResumeAtTheNextStart) {
    ASSERT_TRUE(StartMainTaskList());
    ClimbFromTheTitle();
    UntilPlayerTurn();
    Click(480, 200);  // one step up
    UntilPlayerTurn();
    auto before = Lineup();
    ASSERT_EQ(FindByKind("Player")->status->floor, 2);

    Click(580 + 60, 516 + 10);  // 中断する
    nullKit->mouse = {448 + 45, 326 + 10, false, false};
    Frame();
    nullKit->mouse = {448 + 45, 326 + 10, true, false};
    Frame();
    nullKit->mouse = {448 + 45, 326 + 10, false, false};
    int exitFlag = MainTaskList().RunFrame();  // OK: save, tear down, exit
    EXPECT_EQ(exitFlag, 1);
    std::string save = testing_support::ReadAll(SavePath("save.dat"));
    EXPECT_EQ(save.size(), 1288 + 176 * before.size());

    // The next start of the program.
    ResetGameState();
    ASSERT_TRUE(StartMainTaskList());
    Frame(2);
    ClimbFromTheTitle();
    Frame(2);
    EXPECT_EQ(Lineup(), before);
    EXPECT_FALSE(std::filesystem::exists(SavePath("save.dat")));
    EXPECT_EQ(Gallery().Get(CGallery::kRuns), 1) << "a resumed climb is not a new run";
}

// A fall in the main tower: a click opens the registration, the typed
// comment goes into the ranking, and the title comes back.
TEST_F(FlowTest, DefeatRegistersTheRunAndReturnsToTheTitle) {
    ASSERT_TRUE(StartMainTaskList());
    ClimbFromTheTitle();
    UntilPlayerTurn();
    CUnitBase* player = FindByKind("Player");
    player->status->hp = 1;
    RemoveUnit(UnitAt(2));
    PlaceUnit(CreateEnemy("FireGod"), 2, "FireGod");
    Click(100, 300, true);  // turn round: her back to the enemy, she waits
    Click(200, 30);         // attack the empty floor below: the turn passes
    for (int i = 0; i < 900 && !MainTaskList().FindTask("gameover"); ++i) Frame();
    ASSERT_NE(MainTaskList().FindTask("gameover"), nullptr);
    Click(480, 200);
    nullKit->textInput = {"がんばった", "", true};
    Frame(3);
    Click(200 + 64, 188 + 12);  // 登録する
    Frame(3);
    ASSERT_EQ(Ranking().size(), 1u);
    EXPECT_EQ(Ranking()[0].Comment(), "がんばった");
    EXPECT_EQ(Ranking()[0].Int(RunRecord::kFloorAt), 1);
    EXPECT_NE(MainTaskList().FindTask("タイトル画面"), nullptr);
    EXPECT_EQ(UnitCount(), 0u);
    EXPECT_EQ(MainTaskList().GetObject("tower"), nullptr);
}

// The balance runs' player: a seeded climb replays exactly.
TEST_F(FlowTest, HeadlessClimbReplaysExactly) {
    ClimbResult a = RunClimb(7, 60000, 8);
    ClimbResult b = RunClimb(7, 60000, 8);
    EXPECT_FALSE(a.stuck);
    EXPECT_GT(a.turns, 5);
    EXPECT_EQ(a.floor, b.floor);
    EXPECT_EQ(a.turns, b.turns);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.killer, b.killer);
}

}  // namespace
