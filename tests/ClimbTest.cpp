// A climb of the main tower through the real frame loop: the set-up, the
// spawner, a keeper's fall, the defeat, the clear and the tear-down.
#include <cerrno>
#include <deque>
#include <vector>

#include "TowerFixture.h"
#include "battle/Tower.h"
#include "game/Hooks.h"
#include "kernel/BGM.h"
#include "kernel/Timer.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "persistence/Gallery.h"
#include "persistence/Ranking.h"
#include "persistence/Save.h"
#include "platform/SaveFiles.h"
#include "screens/Ending.h"
#include "screens/GameClear.h"
#include "screens/GameOver.h"
#include "screens/RecordResist.h"
#include "screens/TowerFinalize.h"
#include "screens/TowerInit.h"
#include "ui/Notice.h"

namespace {

// The null generator with draws that can be dictated; it notes every range asked.
class ScriptedRandom : public NullRandom {
public:
    // Keeps references to the script and to the list of asked ranges, not copies, so a test can
    // refill the script or clear the list between frames and the next draw sees it. Both
    // containers must outlive every call to Rand.
    ScriptedRandom(std::deque<int>& script, std::vector<int>& asked) : script(script), asked(asked) {}
    int Rand(int n) override {
        // The range is noted before the script is looked at, so dictated and ordinary draws both
        // appear in the list. A dictated value is returned as it stands, without a check against
        // n.
        asked.push_back(n);
        if (script.empty()) return NullRandom::Rand(n);
        int v = script.front();
        script.pop_front();
        return v;
    }
    std::deque<int>& script;
    std::vector<int>& asked;
};

// A NullKit whose random draws can be dictated.
class ScriptedKit : public NullKit {
public:
    // The script and the asked list are members of this class, so they are already built when the
    // constructor body hands them out by reference.
    ScriptedKit() { Use(std::make_unique<ScriptedRandom>(script, asked)); }
    std::deque<int> script;
    std::vector<int> asked;
};

// Floor n's names; the other floors are empty.
const char* const kEnemyRows[][2] = {
    {"1", "Zako,Nomal,Zakest"},
    {"9", "Zako"},
    {"10", "Nomal"},
    {"11", "Zakest"},
    {"12", "Zako,,Zako,Nomal,"},
    {"14", "Nomal"},
    {"100", "Zako,Nomal,Zakest,Zako"},
};

// The tasks that must be gone after a tear-down. "gameover" is in the list although a climb does
// not start with it, because a defeat adds it.
const char* const kBattleTasks[] = {"敵生成", "ターン調べ", "システムバー", "クリア判定", "Timer", "gameover"};

// The fixture swaps in a kit with dictated draws and writes its own enemy table, so a test can
// foretell which name comes from which floor. Its helpers drive the game through real frames.
// Restart gives each case of a table a fresh session, and StartClimb then sets the player pointer
// the tests work on.
class ClimbTest : public TowerTest {
protected:
    void SetUp() override {
        // This calls GameTest's set-up directly and does not go through TowerTest's own.
        GameTest::SetUp();
        auto k = std::make_unique<ScriptedKit>();
        // The raw pointers are taken before the kit is moved away. SetKit takes the ownership, and
        // both pointers name the same object: one for the script, one for the usual helpers.
        scripted = k.get();
        nullKit = k.get();
        SetKit(std::move(k));
        ResetGameState();
        // The table has 100 rows, and the names for floor n go to index n - 1, so floor 12 fills
        // lines[11]. A floor without names still gets its empty row, otherwise the later rows
        // would move down.
        std::vector<std::string> lines(100);
        for (const auto& row : kEnemyRows) lines[static_cast<size_t>(std::stoi(row[0]) - 1)] = row[1];
        std::string csv;
        for (const auto& l : lines) csv += l + "\r\n";
        dataRoot = testing_support::FreshDir("climbdata");
        testing_support::WriteAll(dataRoot + "/data/distribution/Tower1/enemy.csv", csv);
        auto roots = datafiles::DefaultRoots();
        // The test's own folder goes in front of the default roots, which stay in the list for the
        // rest of the game's data.
        roots.insert(roots.begin(), dataRoot);
        datafiles::SetRoots(roots);
        ASSERT_TRUE(StartMainTaskList());
        InstallGameOverHook();
    }
    void TearDown() override {
        // The fault hook may hold a reference to a local variable of a test. If an ASSERT leaves
        // that test early, the hook is still installed, so it is dropped here before anything else
        // runs.
        savefiles::WriteFault() = nullptr;
        GameTest::TearDown();
        datafiles::SetRoots(datafiles::DefaultRoots());
        std::filesystem::remove_all(dataRoot);
    }
    // A fresh session with no save files: each case of a table starts from nothing.
    void Restart() {
        ResetGameState();
        std::filesystem::remove_all(home + "/save");
        ASSERT_TRUE(StartMainTaskList());
        InstallGameOverHook();
    }
    // A new climb of a main-kind tower, as the title starts it.
    void StartClimb(int floors = 100) {
        // The set-up task does its work within one frame, after which the player stands on floor
        // 1. A failed ASSERT here leaves only this helper, not the test that called it.
        MainTaskList().AddTask(new CTowerInit(floors, false), 4, "towerOn", true);
        Frame();
        player = UnitAt(1);
        ASSERT_NE(player, nullptr);
    }
    // One pass of the spawner: the turn stands at its last phase.
    void SpawnerTurn() {
        // Phase 4 together with the advance flag lets the very next frame run the spawner and wrap
        // the phase to 0. The asked list is emptied first, so that afterwards it holds this
        // frame's draws alone.
        TurnChecker().turnPhase = 4;
        TurnChecker().advance = 1;
        scripted->asked.clear();
        Frame();
    }
    // Runs frames until cond holds (false when it never does).
    template <class F>
    bool Until(F cond, int limit = 600) {
        // The condition is checked before the first frame, so no frame runs if it already holds.
        // It is checked once more after the last one: a limit of 2 means at most two frames and
        // three checks.
        for (int i = 0; i < limit; ++i) {
            if (cond()) return true;
            Frame();
        }
        return cond();
    }
    // Every enemy leaves; the keepers among them give no level-up.
    void ClearEnemies() {
        // The battle counts as over while the enemies are taken out. Level-up tasks that still
        // came up are removed in a loop, since FindTask gives one at a time, and then the flag
        // goes back to 0 so that the climb can go on.
        TurnChecker().battleOver = 1;
        RemoveEnemies();
        while (CGameObject* t = MainTaskList().FindTask("levelup")) MainTaskList().RemoveTask(t);
        TurnChecker().battleOver = 0;
    }
    // The record's two steps: the comment ends, then "登録しない".
    void SkipRecord() {
        // The text input has to be reported as done, and a frame has to pass on it, before the
        // screen's buttons can take the click.
        nullKit->textInput.done = true;
        Frame();
        ClickButton(336 + 64, 188 + 12);
    }
    // The same with "登録する".
    void RegisterRecord() {
        nullKit->textInput.done = true;
        Frame();
        ClickButton(264, 188 + 12);
    }
    // The ranking's first file holds the first record of the list, or there is none.
    void ExpectRankingOnDisk(bool registered) {
        const std::string saved = testing_support::ReadAll(SavePath("ranking0.dat"));
        if (!registered) {
            EXPECT_TRUE(saved.empty());
            return;
        }
        // The comparison expects exactly one record in memory, so it fits only a session that
        // began with an empty ranking, as Restart provides.
        ASSERT_EQ(Ranking().size(), 1u);
        const auto& bytes = Ranking()[0].bytes;
        ASSERT_EQ(saved.size(), bytes.size()) << "ranking0.dat";
        EXPECT_TRUE(saved == std::string(bytes.begin(), bytes.end())) << "ranking0.dat";
    }
    void Click() {
        // The button is down for one frame. The release is only set here, and the next frame the
        // caller runs is the first to see it.
        Point(500, 300, true);
        Frame();
        Point(500, 300);
    }
    // The track the music player plays or is about to play.
    static std::string Track() {
        // A track waiting to start wins over the one still playing, so a change of music shows as
        // soon as it is requested. With no valid handle, or one that matches no track, the result
        // is empty.
        int h = BGM().pendingHandle != 0 ? BGM().pendingHandle : BGM().currentHandle;
        for (const auto& t : BGM().tracks)
            if (t.handle == h && h > 0) return t.name;
        return "";
    }
    static bool HasTask(const char* name) { return MainTaskList().FindTask(name) != nullptr; }
    void ExpectTornDown() {
        EXPECT_EQ(UnitCount(), 0u);
        EXPECT_EQ(MainTaskList().GetObject("tower"), nullptr);
        EXPECT_EQ(MainTaskList().GetObject("magicbuilder"), nullptr);
        for (const char* name : kBattleTasks) EXPECT_FALSE(HasTask(name)) << name;
        for (const char* name : {"scroll", "塔の描画", "MessageWindow"})
            EXPECT_EQ(Canvas().FindDraw(name), nullptr) << name;
    }

    ScriptedKit* scripted = nullptr;
    std::string dataRoot;
};

}  // namespace

TEST_F(ClimbTest, NewClimbSetsUpTheTowerAndCountsTheRun) {
    StartClimb();
    EXPECT_FALSE(HasTask("towerOn"));
    auto* tower = MainTaskList().Get<CTower>("tower");
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->floorCount, 100);
    EXPECT_EQ(tower->towerKind, 0);
    const std::pair<int, const char*> standing[] = {{1, "Player"},       {6, "Zakest"},       {8, "Zakest"},
                                                    {30, "FloorKeeper"}, {70, "SuperKeeper"}, {100, "LastKeeper"}};
    // The count equals the length of the table and each entry is looked up below, so together they
    // prove that nobody else stands in the tower.
    EXPECT_EQ(UnitCount(), std::size(standing));
    for (const auto& [floor, kind] : standing) {
        ASSERT_NE(UnitAt(floor), nullptr) << floor;
        EXPECT_EQ(UnitAt(floor)->status->kindName, kind);
    }
    CMagicPool* pool = PlayerMagic();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->Count(), 3);
    EXPECT_EQ(pool->capacity, 8);
    const char* const magics[] = {"Fire", "Leaf", "Water"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pool->At(i)->internalName, magics[i]);
    EXPECT_EQ(player->status->maxHp, 10);
    EXPECT_EQ(player->status->power, 1);
    ASSERT_EQ(MessageWindow().lines.size(), 1u);
    EXPECT_EQ(MessageWindow().lines[0], "重い扉を開き、中へと足を踏み入れた。");
    EXPECT_TRUE(MessageWindow().visible);
    EXPECT_EQ(Gallery().Get(CGallery::kRuns), 1);
    for (const char* name : {"敵生成", "ターン調べ", "システムバー", "クリア判定", "Timer"})
        EXPECT_TRUE(HasTask(name)) << name;
    EXPECT_NE(MainTaskList().GetObject("magicbuilder"), nullptr);
    for (const char* name : {"scroll", "塔の描画", "MessageWindow", "Effect"})
        EXPECT_NE(Canvas().FindDraw(name), nullptr) << name;
    EXPECT_EQ(Track(), CTowerBGM::TrackFor(1));
    EXPECT_EQ(TurnChecker().battleOver, 0);
}

TEST_F(ClimbTest, ResumeSharesTheSetUpAndLeavesTheRestToTheLoader) {
    // A value other than 0 shows that resuming neither counts a new run nor resets the number.
    Gallery().Set(CGallery::kRuns, 4);
    TurnChecker().battleOver = 1;  // left over from the last climb
    // No frame is run after this, so everything checked below has to happen inside AddTask itself.
    // A frame would also clear stopPass at its end and hide that the loader had set it.
    MainTaskList().AddTask(new CTowerInit(100, true), 4, "towerOn", true);
    EXPECT_TRUE(HasTask("読み込み"));
    EXPECT_EQ(MainTaskList().stopPass, 1);
    EXPECT_EQ(TurnChecker().battleOver, 0);
    for (const char* name : {"敵生成", "ターン調べ", "システムバー"}) EXPECT_TRUE(HasTask(name)) << name;
    for (const char* name : {"Timer", "クリア判定", "BGM変更"}) EXPECT_FALSE(HasTask(name)) << name;
    EXPECT_NE(MainTaskList().GetObject("tower"), nullptr);
    EXPECT_EQ(UnitCount(), 0u);
    EXPECT_TRUE(MessageWindow().lines.empty());
    EXPECT_EQ(Gallery().Get(CGallery::kRuns), 4);
}

TEST_F(ClimbTest, SpawnerDrawsThreeNumbersThenPlacesNearThePlayer) {
    StartClimb();
    // Floors count from 1, so 0 can stand for no new enemy.
    const int none = 0;
    // The script holds raw draws. With the player on floor 3, {0, 2, 99, 0} means spawn roll 1,
    // offset 8 and behind roll 100, so the enemy comes ahead, on 3 + 8 = 11. The upper bound of a
    // range is included: a row with one name asks for 0, and row 12 with its three names asks for
    // 2. A row without names asks for no fourth number.
    const struct {
        const char* what;
        int playerFloor;
        std::vector<int> enemies;
        std::deque<int> script;  // spawn roll - 1, offset - 6, behind roll - 1, pick
        std::vector<int> asked;  // the ranges drawn, in order
        int landed;              // floor of the new enemy, or none
        const char* kind;
    } cases[] = {
        {"ahead, offset 6", 3, {}, {0, 0, 99, 0}, {99, 2, 99, 0}, 9, "Zako"},
        {"ahead, offset 8", 3, {}, {0, 2, 99, 0}, {99, 2, 99, 0}, 11, "Zakest"},
        {"spawn roll 75 still spawns", 3, {}, {74, 1, 99, 0}, {99, 2, 99, 0}, 10, "Nomal"},
        {"spawn roll 76 draws a name and drops it", 3, {}, {75, 1, 99, 0}, {99, 2, 99, 0}, none, ""},
        {"behind below floor 1: dropped, name drawn from row 1", 3, {5}, {0, 0, 19, 2}, {99, 2, 99, 2}, none, ""},
        {"behind roll 21 stays ahead", 3, {5}, {0, 0, 20, 0}, {99, 2, 99, 0}, 9, "Zako"},
        {"from behind", 20, {22}, {0, 0, 19, 0}, {99, 2, 99, 0}, 14, "Nomal"},
        {"two behind keep it ahead", 4, {6, 2, 3}, {0, 2, 19, 2}, {99, 2, 99, 2}, 12, "Nomal"},
        // The window behind is P-15..P: a second enemy on P-15 counts, one on P-16 does not.
        {"two behind, one on P-15: ahead, empty row", 20, {22, 5, 10}, {0, 0, 19}, {99, 2, 99}, none, ""},
        {"one behind, one on P-16: from behind", 20, {22, 4, 10}, {0, 0, 19, 0}, {99, 2, 99, 0}, 14, "Nomal"},
        {"crowded ahead blocks", 3, {4, 5, 6}, {0, 0, 99}, {99, 2, 99}, none, ""},
        {"crowded ahead, from behind", 20, {21, 22, 23}, {0, 0, 19, 0}, {99, 2, 99, 0}, 14, "Nomal"},
        {"crowded ahead, two behind", 20, {21, 22, 23, 10, 12}, {0, 0, 19}, {99, 2, 99}, none, ""},
        {"above the top: row 100 drawn, dropped", 97, {}, {0, 0, 99, 3}, {99, 2, 99, 3}, none, ""},
        {"empty row: no name, no draw", 5, {}, {0, 2, 99}, {99, 2, 99}, none, ""},
        {"occupied floor", 3, {9}, {0, 0, 99, 0}, {99, 2, 99, 0}, none, ""},
        // Row 12 holds Zako twice and Nomal once; empty cells add nothing.
        {"row weighting, draw 0", 4, {}, {0, 2, 99, 0}, {99, 2, 99, 2}, 12, "Zako"},
        {"row weighting, draw 1", 4, {}, {0, 2, 99, 1}, {99, 2, 99, 2}, 12, "Zako"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UntilPlayerTurn();
        ClearEnemies();
        // The floor is written directly, without a walk, so no turn passes and no number is drawn
        // on the way.
        player->status->floor = c.playerFloor;
        for (int f : c.enemies) ASSERT_NE(Place("Zakest", f), nullptr);
        size_t before = UnitCount();
        // The script is filled only now, because the frames run by UntilPlayerTurn could otherwise
        // use up its entries.
        scripted->script = c.script;
        SpawnerTurn();
        // Comparing the whole list checks the order and the number of draws as well as their
        // ranges. A draw that is made and then thrown away, as with spawn roll 76, must still be
        // there.
        EXPECT_EQ(scripted->asked, c.asked);
        EXPECT_EQ(TurnChecker().turnPhase, 0);
        if (c.landed == none) {
            EXPECT_EQ(UnitCount(), before);
        } else {
            ASSERT_EQ(UnitCount(), before + 1);
            ASSERT_NE(UnitAt(c.landed), nullptr);
            EXPECT_EQ(UnitAt(c.landed)->status->kindName, c.kind);
            // A new enemy joins at the end of the unit list.
            EXPECT_EQ(Units().back(), UnitAt(c.landed));
        }
        // Entries left over by a case that drew too few would otherwise be taken by the frames of
        // the next one.
        scripted->script.clear();
    }
    // Without the player nothing is drawn at all.
    ClearEnemies();
    RemoveUnit(player);
    player = nullptr;
    // The script is empty here, so a draw would fall through to the ordinary generator, but it
    // would still be noted in the asked list.
    SpawnerTurn();
    EXPECT_TRUE(scripted->asked.empty());
}

TEST_F(ClimbTest, KeeperFallsLevelsUpAndChangesTheMusic) {
    StartClimb(40);  // the higher keepers lie above this top
    // The two lower enemies are taken out so that the keeper is the only opponent left. They do
    // not count as beaten: the gallery shows 1 enemy at the end, not 3.
    RemoveUnit(UnitAt(6));
    RemoveUnit(UnitAt(8));
    CUnitBase* keeper = FindByKind("FloorKeeper");
    ASSERT_NE(keeper, nullptr);
    // With one hit point left the keeper falls to a single cast from the floor below it.
    keeper->status->hp = 1;
    // The name is copied because the keeper has left the tower when the log is checked.
    const std::string keeperName = keeper->status->displayName;
    player->status->floor = 29;
    player->status->direction = 0;
    UntilPlayerTurn();
    ClickButton(200, 30);
    ASSERT_TRUE(Until([] { return HasTask("levelup"); }));
    EXPECT_TRUE(Logged(keeperName + "は倒れた。"));
    EXPECT_EQ(FindByKind("FloorKeeper"), nullptr);
    // The level-up is a task that runs over several frames. The new values are read only after it
    // has gone: power from 1 to 2, hit points from 10 to 25 and filled up, magic slots from 8 to
    // 9.
    ASSERT_TRUE(Until([] { return !HasTask("levelup"); }));
    CStatus* s = player->status;
    EXPECT_EQ(s->power, 2);
    EXPECT_EQ(s->maxHp, 25);
    EXPECT_EQ(s->hp, 25);
    EXPECT_EQ(PlayerMagic()->capacity, 9);
    EXPECT_TRUE(Logged("ruzのレベルが上がった。"));
    EXPECT_EQ(Track(), CTowerBGM::TrackFor(2));
    EXPECT_EQ(Gallery().Get(CGallery::kEnemies), 1);
    std::string saved = testing_support::ReadAll(SavePath("gallery.sav"));
    ASSERT_EQ(saved.size(), CGallery::kBytes);
    for (int flag : {22, 25, 28}) {
        EXPECT_TRUE(Gallery().Unlocked(flag)) << flag;
        // The file keeps one byte for each flag, so flag 22 lies 22 bytes after the start of the
        // flags.
        EXPECT_EQ(saved[CGallery::kFlagsAt + static_cast<size_t>(flag)], 1) << flag;
    }

    // The living keepers leave with the tear-down and give nothing.
    const auto before = Gallery().record;
    // A keeper still alive at the tear-down must bring neither a level-up nor a change in the
    // gallery, so the whole record is compared with the copy taken just before.
    Place("SuperKeeper", 35);
    MainTaskList().AddTask(new CTowerFinalize(), 10, "塔ぶっ壊し", true);
    Frame(40);
    EXPECT_FALSE(HasTask("levelup"));
    EXPECT_FALSE(HasTask("塔ぶっ壊し"));
    EXPECT_EQ(Gallery().record, before);
    ExpectTornDown();
}

TEST_F(ClimbTest, PlayerFallsWaitsForAClickAndLeavesTheTower) {
    const struct {
        const char* what;
        int towerKind;
        const char* next;
        int defeats;
        bool registers;  // "登録する" on the record screen
    } cases[] = {
        {"main tower, registered", 0, "タイトル画面", 1, true},
        {"main tower, not registered", 0, "タイトル画面", 1, false},
        {"beginner tower", 1, "初心選択", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        StartClimb();
        // The climb is always set up as a main tower and the kind is changed afterwards. The
        // defeat has to take the kind from the tower object when it happens, not from the set-up.
        Tower()->towerKind = c.towerKind;
        Tower()->stage = 3;
        ClearEnemies();
        CUnitBase* killer = Place("Zako", 2);
        ASSERT_NE(killer, nullptr);
        killer->status->direction = 1;
        const std::string killerName = killer->status->displayName;
        player->status->hp = 1;
        UntilPlayerTurn();
        // Asleep, the player loses her turn and the enemy next to her acts without any input. With
        // one hit point left, its first blow that lands ends the climb.
        player->status->conditions[kSleep] = 5;
        ASSERT_TRUE(Until([] { return HasTask("gameover"); }));
        auto* over = dynamic_cast<CGameOver*>(MainTaskList().FindTask("gameover"));
        ASSERT_NE(over, nullptr);

        // The log: the blow, the fall, the floor; the defeat line shown alone.
        const auto& lines = MessageWindow().lines;
        ASSERT_GE(lines.size(), 3u);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the line begins with the player's name. The damage itself is left open.
        EXPECT_EQ(lines[lines.size() - 3].rfind("ruzは", 0), 0u);
        EXPECT_NE(lines[lines.size() - 3].find("のダメージを受けた。"), std::string::npos);
        EXPECT_EQ(lines[lines.size() - 2], "ruzは倒れた。");
        EXPECT_EQ(lines.back(), "1階で力尽きた……。");
        EXPECT_EQ(MessageWindow().shown, 1);
        EXPECT_EQ(TurnChecker().battleOver, 1);
        EXPECT_FALSE(HasTask("システムバー"));
        EXPECT_FALSE(dynamic_cast<CTimer*>(MainTaskList().FindTask("Timer"))->running);
        EXPECT_EQ(Gallery().Get(CGallery::kDefeats), c.defeats);
        EXPECT_EQ(Track(), "family corn");

        // Nothing behind the defeat runs, frame after frame.
        int behind = 0;
        // The probe stands behind the defeat in the task order and counts the frames in which it
        // is reached. It must stay at 0 for as long as the defeat holds the pass, even in the
        // frame in which the defeat leaves.
        auto* probe = new Probe();
        probe->onUpdate = [&] { ++behind; };
        MainTaskList().AddTask(probe, 11, "probe", true);
        Frame(30);
        EXPECT_EQ(behind, 0);
        EXPECT_EQ(MainTaskList().stopPass, 0);  // cleared at the end of each frame
        EXPECT_EQ(over->step, 0);

        // The killer may be gone by the click; its name was kept.
        RemoveUnit(killer);
        SaveRecord().SetSetting(kFpsDisplay, 0);  // not the default
        SaveRecord().beginnerFlags[1] = 1;
        Click();
        // Only a main tower leads through step 1, the record screen. A beginner tower goes
        // straight to step 3 and never creates a registration.
        if (c.towerKind == 0) {
            EXPECT_EQ(over->step, 1);
            ASSERT_NE(over->registration, nullptr);
            EXPECT_EQ(over->registration->record.Result(), killerName + "による攻撃で力尽きる。");
            EXPECT_FALSE(over->registration->record.TimeFlag());
            if (c.registers)
                RegisterRecord();
            else
                SkipRecord();
        } else {
            EXPECT_EQ(over->step, 3);
            EXPECT_EQ(over->registration, nullptr);
        }
        // Two frames are the limit for the defeat to finish once its last input is given.
        ASSERT_TRUE(Until([] { return !HasTask("gameover"); }, 2));
        EXPECT_EQ(behind, 0);
        EXPECT_TRUE(HasTask(c.next));
        EXPECT_TRUE(HasTask("塔ぶっ壊し"));
        // Settings and ranking always written, the beginner progress only after a beginner tower.
        std::string settings = testing_support::ReadAll(SavePath("system.dat"));
        std::string begin = testing_support::ReadAll(SavePath("begin.dat"));
        ASSERT_EQ(settings.size(), CSave::kSettingsBytes);
        ASSERT_EQ(begin.size(), 200u);
        EXPECT_EQ(settings[kFpsDisplay], 0);
        // Entries are four bytes long with the low byte first, so beginnerFlags[1] begins at byte
        // 4. The file has its 200 bytes in both cases, but after a main tower it still holds the
        // old 0, although the flag in memory is 1.
        EXPECT_EQ(begin[4], c.towerKind == 1 ? 1 : 0);
        ExpectRankingOnDisk(c.registers);
        ExpectTornDown();
        // The tower is already empty while the tear-down task itself is still listed. It takes one
        // more frame to go.
        Frame();
        EXPECT_FALSE(HasTask("塔ぶっ壊し"));
        EXPECT_TRUE(HasTask(c.next));
        // The probe writes to a counter that lives only in this round of the loop, so it must be
        // gone before the round ends.
        MainTaskList().RemoveTask(probe);
    }
}

// A fall whose writes fail still leaves the tower, and says on screen what
// was not kept and why: the settings after any fall, the beginner progress
// after a beginner tower's.
TEST_F(ClimbTest, AFallWhoseSavesFailSaysSo) {
    const struct {
        const char* what;
        int towerKind;
        const char* failing;
        const char* next;
    } cases[] = {
        {"main tower, settings", 0, "/system.dat", "タイトル画面"},
        {"beginner tower, settings", 1, "/system.dat", "初心選択"},
        {"beginner tower, progress", 1, "/begin.dat", "初心選択"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        StartClimb();
        Tower()->towerKind = c.towerKind;
        Tower()->stage = 3;
        ClearEnemies();
        CUnitBase* killer = Place("Zako", 2);
        ASSERT_NE(killer, nullptr);
        killer->status->direction = 1;
        player->status->hp = 1;
        UntilPlayerTurn();
        player->status->conditions[kSleep] = 5;
        ASSERT_TRUE(Until([] { return HasTask("gameover"); }));
        const std::string failing = c.failing;
        // The hook is asked for each path and returns an error number, or 0 to let the write
        // through. ENOSPC for one file alone leads to the notice's second line about the full
        // disk. The lambda refers to a local string, which is why the hook is taken out again
        // before the round ends.
        savefiles::WriteFault() = [&](const std::string& path) { return path.ends_with(failing) ? ENOSPC : 0; };
        // Both files changed since the last save (an unchanged file is not written).
        SaveRecord().SetSetting(kFpsDisplay, 0);
        SaveRecord().beginnerFlags[1] = 1;
        Frame(30);
        Click();
        if (c.towerKind == 0) SkipRecord();
        ASSERT_TRUE(Until([] { return !HasTask("gameover"); }, 2));
        savefiles::WriteFault() = nullptr;
        EXPECT_TRUE(HasTask(c.next));
        ASSERT_TRUE(Notice().Showing());
        // The notice reads the same whichever of the two files failed, and it must hold exactly
        // these two lines.
        EXPECT_EQ(Notice().lines,
                  (std::vector<std::string>{"記録と設定を保存できませんでした：", "ディスクの空きがありません。"}));
    }
}

TEST_F(ClimbTest, ClearOnTheTopFloorRecordsTimeAndHandsOver) {
    // A top of 12 lies below the first keeper on floor 30, so only the player and the two enemies
    // on floors 6 and 8 are set up.
    constexpr int kTop = 12;
    const struct {
        const char* what;
        int towerKind;
        bool timed;    // a resumed climb has no play timer
        int playedMs;  // on the clock when she takes the last step
        bool quick;    // gallery flag 9
        const char* message;
        const char* next;
        bool registers;  // "登録する" on the record screen
    } cases[] = {
        {"29:59.999", 0, true, 1799999, true, "緋陵の塔を踏破した！", "エンディング", false},
        {"30:00.000", 0, true, 1800000, true, "緋陵の塔を踏破した！", "エンディング", true},
        {"30:00.001", 0, true, 1800001, false, "緋陵の塔を踏破した！", "エンディング", false},
        {"resumed, no timer", 0, false, 60000, false, "緋陵の塔を踏破した！", "エンディング", true},
        {"beginner tower 7", 1, true, 60000, false, "初心の塔 No.7を登り切った！", "初心選択", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        StartClimb(kTop);
        EXPECT_EQ(UnitCount(), 3u);  // the keepers' floors lie above this top
        auto* clear = dynamic_cast<CGameClear*>(MainTaskList().FindTask("クリア判定"));
        ASSERT_NE(clear, nullptr);
        // The clear task keeps its own copy of the kind, taken at the set-up, so both values have
        // to be changed together.
        clear->towerKind = Tower()->towerKind = c.towerKind;
        Tower()->stage = 7;
        ClearEnemies();
        auto* timer = dynamic_cast<CTimer*>(MainTaskList().FindTask("Timer"));
        ASSERT_NE(timer, nullptr);
        if (!c.timed) {
            MainTaskList().RemoveTask(timer);
            timer = nullptr;
        }
        // The player starts one floor below the top, so that a single walk decides the clear and
        // the state before it can be checked.
        player->status->floor = kTop - 1;
        UntilPlayerTurn();
        EXPECT_EQ(clear->state, 0);  // one floor short
        if (timer) {
            // The wall clock stands at playedMs until the clear has read the timer.
            const int pinned = timer->startTime - timer->baseTime + c.playedMs;
            auto* pin = new Probe();
            // The values are captured by copy, so the probe can outlive this round. Once the clear
            // has been seen, the flag keeps the expression from touching the clear task again,
            // which may have been deleted by then.
            pin->onUpdate = [this, clear, pinned, read = false]() mutable {
                read = read || clear->state != 0;  // the clear task may be gone later: not asked again
                if (!read) nullKit->clock = pinned;
            };
            MainTaskList().AddTask(pin, 1, "clockpin", true);  // before the timer (3)
        }
        Point(600, 300, true);
        Frame();
        Point(600, 300);
        ASSERT_TRUE(Until([&] { return clear->state == 2; }, 200));
        EXPECT_EQ(player->status->floor, kTop);
        EXPECT_EQ(TurnChecker().battleOver, 1);
        EXPECT_EQ(MessageWindow().lines.back(), c.message);
        EXPECT_FALSE(HasTask("システムバー"));
        EXPECT_EQ(Gallery().Get(CGallery::kClears), c.towerKind == 0 ? 1 : 0);
        // The limit of 1800000 ms, 30 minutes, is included: 1800000 unlocks the flag and 1800001
        // does not. A climb without a timer has a clear time of 0 and still must not count as a
        // quick one.
        EXPECT_EQ(Gallery().Unlocked(9), c.quick);
        EXPECT_EQ(SaveRecord().BeginnerCleared(7), c.towerKind == 1);
        if (timer) {
            EXPECT_FALSE(timer->running);
            EXPECT_EQ(clear->clearTime, c.playedMs);
        } else {
            EXPECT_EQ(clear->clearTime, 0);
        }

        // The tower stands still: no enemy acts, none spawns, nothing is drawn at random.
        CUnitBase* near = Place("Zako", kTop - 1);
        ASSERT_NE(near, nullptr);
        int hp = player->status->hp;
        size_t logged = MessageWindow().lines.size();
        scripted->asked.clear();
        Frame(120);
        EXPECT_TRUE(scripted->asked.empty());
        EXPECT_EQ(player->status->hp, hp);
        EXPECT_EQ(MessageWindow().lines.size(), logged);
        EXPECT_EQ(UnitCount(), 2u);
        EXPECT_EQ(TurnChecker().turnPhase, 3);

        Click();
        if (c.towerKind == 0) {
            EXPECT_EQ(clear->step, 1);
            ASSERT_NE(clear->registration, nullptr);
            const RunRecord& record = clear->registration->record;
            // The record is marked as timed even after a resumed climb, where the time stored is
            // 0.
            EXPECT_TRUE(record.TimeFlag());
            EXPECT_EQ(record.Int(RunRecord::kTimeAt), clear->clearTime);
            EXPECT_EQ(record.Result(), "無事、踏破。");
            if (c.registers)
                RegisterRecord();
            else
                SkipRecord();
        } else {
            EXPECT_EQ(clear->step, 3);
            EXPECT_EQ(clear->registration, nullptr);
            std::string begin = testing_support::ReadAll(SavePath("begin.dat"));
            ASSERT_EQ(begin.size(), 200u);
            // Tower 7 is entry 6, and four bytes an entry put it at byte 24.
            EXPECT_EQ(begin[4 * 6], 1);
        }
        ASSERT_TRUE(Until([] { return !HasTask("クリア判定"); }, 2));
        EXPECT_TRUE(HasTask(c.next));
        ExpectRankingOnDisk(c.registers);
        // Only the main tower's cases have an ending to look at. After a beginner tower the search
        // gives null and the check is passed over.
        if (auto* ending = dynamic_cast<CEnding*>(MainTaskList().FindTask("エンディング"))) {
            EXPECT_FALSE(ending->skippable);  // the first clear
        }
        ExpectTornDown();
    }
}
