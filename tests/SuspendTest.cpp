// The pause bar on the test tower through the real frame loop, the suspend
// file it writes and the load that rebuilds the climb from it.
#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <tuple>
#include <vector>

#include "TowerFixture.h"
#include "heroine/Player.h"
#include "kernel/BGM.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "persistence/Bytes.h"
#include "persistence/Save.h"
#include "screens/GameClear.h"
#include "screens/Load.h"
#include "screens/Option.h"
#include "screens/SelectBeginnerTower.h"
#include "screens/Systembar.h"
#include "screens/Title.h"
#include "screens/TowerFinalize.h"
#include "screens/TowerInit.h"
#include "ui/Button.h"
#include "ui/Slider.h"
#include "ui/Window.h"

using testing_support::ReadAll;
using testing_support::WriteAll;

namespace {

// The middle of bar button i, and of the question's two buttons.
int BarX(int i) { return 580 + 128 * i + 60; }
// The bar buttons' middles lie at x = 640, 768 and 896. The height must stay inside the bar's
// strip, which no longer covers y = 537.
constexpr int kBarY = 526;
// OK and cancel share one height; these points only hit something while a question is open.
constexpr int kOkX = 493, kCancelX = 589, kQuestionY = 336;

// A unit as the tests compare it.
using UnitView = std::tuple<std::string, int, int, int>;  // kind, floor, hp, maxHp

// Copies the values out in the order of Units(), so the result can still be compared after the
// units themselves are gone.
std::vector<UnitView> ViewUnits() {
    std::vector<UnitView> out;
    for (CUnitBase* u : Units())
        out.emplace_back(u->status->kindName, u->status->floor, u->status->hp, u->status->maxHp);
    return out;
}

std::vector<std::string> Kinds() {
    std::vector<std::string> out;
    for (CUnitBase* u : Units()) out.push_back(u->status->kindName);
    return out;
}

// Reads the filled slots only; capacity is a separate number and is checked on its own.
std::vector<std::string> PoolNames(const CMagicPool& pool) {
    std::vector<std::string> out;
    for (int i = 0; i < pool.Count(); ++i) out.push_back(pool.At(i)->internalName);
    return out;
}

// Position of a name in the main task list's order, or -1.
int IndexOf(const std::list<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(std::distance(names.begin(), it));
}

// Whether name lies right between the two anchors (so its priority is fixed by them).
bool Between(const std::list<std::string>& names, const std::string& before, const std::string& name,
             const std::string& after) {
    // A missing name needs no extra test: a lost first anchor fails a >= 0, a lost name gives n =
    // -1, which is not above a, and a lost last anchor gives b = -1, which is not above n.
    int a = IndexOf(names, before), n = IndexOf(names, name), b = IndexOf(names, after);
    return a >= 0 && n > a && b > n;
}

// Builds one 176-byte unit record of the suspend file: the kind as text in the first 128 bytes,
// then numbers at fixed offsets. Fields that are not set here stay zero. The offsets must match
// those the suspend test reads back: hp at 128, floor at 140.
std::string UnitRecord(const std::string& kind, int hp, int maxHp, int floor) {
    std::string r(176, '\0');
    auto* p = reinterpret_cast<uint8_t*>(r.data());
    bytes::PutText(p, 128, kind);
    bytes::PutI32(p + 128, hp);
    bytes::PutI32(p + 132, maxHp);
    bytes::PutI32(p + 136, 2);  // power
    bytes::PutI32(p + 140, floor);
    bytes::PutI32(p + 164, 1);  // direction
    return r;
}

// Builds the magic block: the capacity in four bytes, then one 128-byte name per slot. Slots
// beyond the given names stay zero and read back as empty text. The caller must not pass more
// names than the block has room for, as nothing here checks it.
std::string PoolRecord(int slots, const std::vector<std::string>& names) {
    std::string r(CSave::kPoolBytes, '\0');
    auto* p = reinterpret_cast<uint8_t*>(r.data());
    bytes::PutI32(p, slots);
    for (size_t i = 0; i < names.size(); ++i) bytes::PutText(p + 4 + 128 * i, 128, names[i]);
    return r;
}

// The unit count that opens the file. It is built apart from the records so that a case can pair a
// body with a count that does not fit it.
std::string Count(int32_t n) {
    std::string c(4, '\0');
    bytes::PutI32(reinterpret_cast<uint8_t*>(c.data()), n);
    return c;
}

}  // namespace

// Adds the system bar and the resume step to the tower fixture. Each test starts on the test tower
// without the title task and picks the bar's mode itself.
class SystembarTest : public TowerTest {
protected:
    void SetUp() override {
        TowerTest::SetUp();
        DropTitle();
    }
    // The pointer is only good while the bar is in the task list; leaving the tower or resetting
    // the game can end it.
    CSystembar* AddBar(int mode) {
        auto* bar = new CSystembar(mode);
        MainTaskList().AddTask(bar, 5, "システムバー", true);
        return bar;
    }
    // The next start resumes: the main tower's set-up with its resume flag,
    // whose load runs in the frame after the one it stopped.
    void Resume() {
        // A suspend file on disk survives this reset, which is what lets the first test resume.
        // The load is only queued when this returns, so a test can still write or replace the file
        // before it runs the next frame.
        ResetGameState();
        ASSERT_TRUE(StartMainTaskList());
        DropTitle();
        MainTaskList().AddTask(new CTowerInit(kResumedFloors, true), 4, "towerOn", true);
        ASSERT_NE(MainTaskList().FindTask("読み込み"), nullptr);
        Frame();
    }
    static constexpr int kResumedFloors = 100;
};

TEST_F(SystembarTest, SuspendWritesTheClimbEndsTheLoopAndResumesIt) {
    // The values are chosen to show what the load does with them: 130 hp lies above the limit of
    // 100 it applies, while power and the uneven conditions must come back unchanged.
    CStatus* s = player->status;
    s->maxHp = 130;
    s->hp = 130;
    s->power = 4;
    s->conditions = {0, 0, 3, 1};
    CUnitBase* enemy = UnitAt(8);
    ASSERT_NE(enemy, nullptr);
    enemy->status->hp = 2;
    std::vector<UnitView> before = ViewUnits();
    ASSERT_EQ(before.size(), 6u);
    ASSERT_EQ(PoolNames(*PlayerMagic()), (std::vector<std::string>{"Fire", "Leaf", "Water"}));
    ASSERT_EQ(PlayerMagic()->capacity, 8);

    // What the list holds when the tear-down is about to run: the save ran before it.
    std::list<std::string> atTearDown;
    bool fileAtTearDown = false;
    auto* watch = new Probe();
    // The exit request appears when the bar has saved, and the tear-down runs later in that same
    // frame. At priority 10 this probe sits between the two, the one place where the list can be
    // seen with the save done and the tower still standing.
    watch->onUpdate = [&] {
        if (MainTaskList().exitRequested != 1) return;
        atTearDown = MainTaskList().Names();
        fileAtTearDown = std::filesystem::exists(SavePath("save.dat"));
    };
    MainTaskList().AddTask(watch, 10, "@10", true);
    MainTaskList().AddTask(new Probe(), 11, "@11", true);

    CSystembar* bar = AddBar(CSystembar::kMainTower);
    EXPECT_EQ(bar->barButtons[0]->draw->label, "中断する");
    ClickButton(BarX(0), kBarY);
    EXPECT_EQ(bar->dialog, 100);
    EXPECT_TRUE(bar->dialogWindow->visible);
    EXPECT_EQ(bar->dialogWindow->lines, (std::vector<std::string>{"中断してゲームを終了しますか？"}));
    EXPECT_TRUE(bar->okButton->draw->visible);
    EXPECT_FALSE(std::filesystem::exists(SavePath("save.dat")));

    // The click is spelled out as hover, press and release because the result of the release frame
    // is needed: it is the one in which RunFrame returns 1.
    Point(kOkX, kQuestionY);
    Frame();
    Point(kOkX, kQuestionY, true);
    Frame();
    Point(kOkX, kQuestionY);
    EXPECT_EQ(MainTaskList().RunFrame(), 1);  // the loop ends with this frame
    EXPECT_EQ(MainTaskList().Count(), 0u);    // the exit sequence has run

    EXPECT_TRUE(fileAtTearDown);
    EXPECT_NE(IndexOf(atTearDown, "塔ぶっ壊し"), -1);
    EXPECT_TRUE(Between(atTearDown, "@10", "塔ぶっ壊し", "@11"));
    EXPECT_EQ(IndexOf(atTearDown, "セーブ"), -1);  // wrote and left before it

    std::string file = ReadAll(SavePath("save.dat"));
    // Four bytes of count, six records of 176 and a magic block of 1284 make 4 + 1056 + 1284 =
    // 2344 bytes.
    ASSERT_EQ(file.size(), 1288u + 176u * before.size());
    const auto* b = reinterpret_cast<const uint8_t*>(file.data());
    EXPECT_EQ(bytes::GetI32(b), 6);
    for (size_t i = 0; i < before.size(); ++i) {
        const uint8_t* r = b + 4 + 176 * i;
        EXPECT_EQ(bytes::GetText(r, 128), std::get<0>(before[i])) << i;
        EXPECT_EQ(bytes::GetI32(r + 140), std::get<1>(before[i])) << i;
        EXPECT_EQ(bytes::GetI32(r + 128), std::get<2>(before[i])) << i;
    }
    // The magic block follows the last record directly, here at 4 + 1056 = 1060. It holds the
    // capacity of 8 rather than the three names in use, and the fourth slot is empty.
    const uint8_t* pool = b + 4 + 176 * before.size();
    EXPECT_EQ(bytes::GetI32(pool), 8);
    EXPECT_EQ(bytes::GetText(pool + 4, 128), "Fire");
    EXPECT_EQ(bytes::GetText(pool + 4 + 128 * 2, 128), "Water");
    EXPECT_EQ(bytes::GetText(pool + 4 + 128 * 3, 128), "");
    EXPECT_TRUE(std::filesystem::exists(SavePath("system.dat")));

    // The next start rebuilds the same units in the same order.
    Resume();
    int level = -1;
    CUnitBase* watched = nullptr;
    std::list<std::string> atLoad;
    auto* seen = new Probe();
    // The music task removes itself in the frame it runs, so its level must be noted while the
    // frame is under way; after Frame() it can no longer be found.
    seen->onUpdate = [&] {
        if (atLoad.empty()) atLoad = MainTaskList().Names();
        if (auto* bgm = dynamic_cast<CTowerBGM*>(MainTaskList().FindTask("BGM変更"))) level = bgm->level;
        if (auto* clear = dynamic_cast<CGameClear*>(MainTaskList().FindTask("クリア判定"))) watched = clear->player;
    };
    MainTaskList().AddTask(seen, 1, "@1", true);
    // These probes only serve as anchors: the music change must land between 100 and 101, the
    // clear check between 3000 and 3001.
    for (int p : {100, 101, 3000, 3001})
        MainTaskList().AddTask(new Probe(), p, testing_support::Numbered("@", p), true);
    Frame();

    std::vector<UnitView> after = ViewUnits();
    ASSERT_EQ(after.size(), before.size());
    // Hit points are left out of this loop because the player's are cut from 130 to 100 on
    // loading; they are checked one by one below.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(std::get<0>(after[i]), std::get<0>(before[i])) << i;
        EXPECT_EQ(std::get<1>(after[i]), std::get<1>(before[i])) << i;
    }
    CUnitBase* resumed = FindByKind("Player");
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->status->maxHp, 100);  // 130 is held to 100
    EXPECT_EQ(resumed->status->hp, 100);
    EXPECT_EQ(resumed->status->power, 4);
    EXPECT_EQ(resumed->status->conditions, (std::array<int, 4>{0, 0, 3, 1}));
    EXPECT_EQ(UnitAt(8)->status->hp, 2);
    ASSERT_NE(PlayerMagic(), nullptr);
    EXPECT_EQ(PlayerMagic()->capacity, 8);
    EXPECT_EQ(PoolNames(*PlayerMagic()), (std::vector<std::string>{"Fire", "Leaf", "Water"}));
    EXPECT_EQ(level, 4);
    EXPECT_EQ(watched, resumed);
    EXPECT_TRUE(Between(atLoad, "@100", "BGM変更", "@101"));
    EXPECT_TRUE(Between(atLoad, "@3000", "クリア判定", "@3001"));
    EXPECT_EQ(MainTaskList().FindTask("読み込み"), nullptr);
    // Loading uses the file up, so one suspend can be resumed only once.
    EXPECT_FALSE(std::filesystem::exists(SavePath("save.dat")));

    // The resumed climb plays on.
    player = resumed;
    // One press on the walk button takes the resumed player up one floor, to 4, which shows that
    // turns and input work on the rebuilt units.
    UntilPlayerTurn();
    Point(600, 300, true);
    Frame();
    Point(600, 300);
    Frame(20);
    EXPECT_EQ(resumed->status->floor, 4);
}

TEST_F(SystembarTest, DamagedSuspendFilesLoadTheirWholeRecordsOnly) {
    // This string hides the fixture's player pointer for the whole test. Its 30 of 40 hp lie below
    // the limit of 100, so they must load exactly as written.
    const std::string player = UnitRecord("Player", 30, 40, 3);
    const std::string zako = UnitRecord("Zako", 5, 5, 8);
    const std::string zakest = UnitRecord("Zakest", 7, 9, 11);
    // Ten slots rather than the usual eight, so that the capacity alone tells a restored pool from
    // a fresh one.
    const std::string pool = PoolRecord(10, {"Fire", "Leaf", "Water"});
    const std::vector<std::string> magics = {"Fire", "Leaf", "Water"};
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> kinds;
        bool poolRestored;
    };
    // When the count is wrong, the size can still give it: two records and a magic block make 4 +
    // 352 + 1284 = 1640 bytes, and (1640 - 1288) / 176 is exactly 2, so the block is found and
    // restored. With only ten bytes after the two records no such fit exists, so the units load
    // and the magic does not. A record that is refused for its kind or floor is skipped without
    // shifting those after it. Of two units on one floor, or two players, the first stays.
    const std::vector<Case> cases = {
        {"intact", Count(3) + player + zako + zakest + pool, {"Player", "Zako", "Zakest"}, true},
        {"empty", "", {}, false},
        {"three bytes", std::string("\x02\0\0", 3), {}, false},
        // A count that disagrees with an intact body: the size decides.
        {"count larger than the file", Count(50) + player + zako + pool, {"Player", "Zako"}, true},
        {"largest count", Count(INT32_MAX) + player + zako + pool, {"Player", "Zako"}, true},
        {"negative count", Count(-1) + player + zako + pool, {"Player", "Zako"}, true},
        // Cut or padded files: the whole records, the magic block only where the count puts it.
        {"count larger than a cut file", Count(50) + player + zako + "0123456789", {"Player", "Zako"}, false},
        {"negative count, cut file", Count(-1) + player + zako.substr(0, 50), {"Player"}, false},
        {"padded", Count(2) + player + zako + pool + "xyz", {"Player", "Zako"}, true},
        {"last record cut short", Count(3) + player + zako + zakest.substr(0, 100), {"Player", "Zako"}, false},
        {"magic block cut short", Count(2) + player + zako + pool.substr(0, 600), {"Player", "Zako"}, false},
        {"unknown kind", Count(3) + player + UnitRecord("NoSuchKind", 5, 5, 9) + zako + pool, {"Player", "Zako"}, true},
        {"floor outside the tower",
         Count(3) + player + UnitRecord("Zako", 5, 5, kResumedFloors + 1) + zakest + pool,
         {"Player", "Zakest"},
         true},
        {"floor taken, second player",
         Count(4) + player + UnitRecord("Zako", 5, 5, 3) + UnitRecord("Player", 9, 9, 5) + zako + pool,
         {"Player", "Zako"},
         true},
        {"enemies only", Count(2) + zako + zakest + pool, {"Zako", "Zakest"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new game with its load queued, so nothing from the case before
        // can pass for loaded data.
        Resume();
        WriteAll(SavePath("save.dat"), c.bytes);
        Frame();
        EXPECT_EQ(Kinds(), c.kinds);
        // The file goes even when nothing in it could be used; a damaged one must not come back at
        // every start.
        EXPECT_FALSE(std::filesystem::exists(SavePath("save.dat")));
        EXPECT_EQ(MainTaskList().FindTask("読み込み"), nullptr);
        // Some cases load no player, and then there is no pool to check.
        if (CUnitBase* p = FindByKind("Player")) {
            EXPECT_EQ(p->status->hp, 30);
            EXPECT_EQ(p->status->maxHp, 40);
            ASSERT_NE(PlayerMagic(), nullptr);
            // Without a usable magic block the player still gets a pool, with the usual capacity
            // of 8 and no names in it.
            EXPECT_EQ(PlayerMagic()->capacity, c.poolRestored ? 10 : 8);
            EXPECT_EQ(PoolNames(*PlayerMagic()), c.poolRestored ? magics : std::vector<std::string>{});
        }
        // The climb keeps running on whatever was loaded.
        Point(900, 300);
        // Nothing is checked after these frames. They are there to show that the loop gets through
        // them, even with an empty tower or one without a player.
        Frame(120);
    }
}

TEST_F(SystembarTest, MissingFileLoadsNothing) {
    Resume();
    Frame();
    EXPECT_EQ(UnitCount(), 0u);
    EXPECT_EQ(MainTaskList().FindTask("読み込み"), nullptr);
    // With no player loaded there is nobody for the clear check to watch, so it must not be added.
    EXPECT_EQ(MainTaskList().FindTask("クリア判定"), nullptr);
}

TEST_F(SystembarTest, InertOutsideThePlayersPhase) {
    RemoveEnemies();
    // Only the bar sees another phase: a probe before it fakes phase 1, one after it puts the real one back.
    int realPhase = 0, ahead = 0, behind = 0;
    // Switched off halfway, so that the same bar and probes then serve for the player's real
    // phase.
    bool fake = true;
    auto* before = new Probe();
    // The real phase is saved anew each frame because the player's walk changes it. The other
    // probe must run after the bar to put it back, which its later place at the same priority 5
    // ensures.
    before->onUpdate = [&] {
        ++ahead;
        realPhase = TurnChecker().turnPhase;
        if (fake) TurnChecker().turnPhase = 1;
    };
    auto* after = new Probe();
    after->onUpdate = [&] {
        ++behind;
        TurnChecker().turnPhase = realPhase;
    };
    MainTaskList().AddTask(before, 4, "fake phase", true);
    CSystembar* bar = AddBar(CSystembar::kMainTower);
    MainTaskList().AddTask(after, 5, "real phase", true);

    int floor = player->status->floor;
    for (int i : {0, 1, 2}) {
        ClickButton(BarX(i), kBarY);
        EXPECT_EQ(bar->dialog, 0) << i;
        EXPECT_FALSE(bar->dialogWindow->visible) << i;
    }
    EXPECT_EQ(MainTaskList().FindTask("オプション画面"), nullptr);
    EXPECT_GT(ahead, 0);
    // Had the bar stopped the pass in any frame, the probe behind it would have missed that frame
    // and its count would lag.
    EXPECT_EQ(behind, ahead);                 // the cursor over the bar blocked nothing
    EXPECT_GT(player->status->floor, floor);  // the presses went through to the player's walk

    fake = false;
    // The presses above set the player walking, and the bar reacts only once that turn is over.
    UntilPlayerTurn();
    ahead = behind = 0;
    Point(BarX(1), kBarY);
    Frame(3);
    EXPECT_EQ(ahead, 3);
    EXPECT_EQ(behind, 0);  // in the player's phase the bar strip stops the pass
    // The first button begins at x = 580, so 579 is one step to its left; the next point is below
    // the strip. Each gets one frame, hence the count of 2.
    Point(579, kBarY);
    Frame();
    Point(BarX(0), 537);
    Frame();
    EXPECT_EQ(behind, 2);  // just outside the strip
    ClickButton(BarX(0), kBarY);
    EXPECT_EQ(bar->dialog, 100);
}

TEST_F(SystembarTest, SettingsTwiceOpenOneOptionsScreenAndAQuestionClosesIt) {
    CSystembar* bar = AddBar(CSystembar::kMainTower);
    ClickButton(BarX(1), kBarY);
    auto* options = dynamic_cast<COption*>(MainTaskList().FindTask("オプション画面"));
    ASSERT_NE(options, nullptr);
    // The cursor still rests on the bar, which holds the screen behind it; it shows its state all the same.
    EXPECT_EQ(options->toggles[0]->draw->label, "FPSを表示 しない ");
    // With the music volume at its default of 125 the knob stands at 300 - 4 + 125 = 421.
    EXPECT_EQ(options->bgmSlider->knobX, 300 - 4 + 125);
    ClickButton(BarX(1), kBarY);
    auto names = MainTaskList().Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "オプション画面"), 1);
    // The same pointer proves that the second click left the open screen alone rather than
    // replacing it with a new one.
    EXPECT_EQ(MainTaskList().FindTask("オプション画面"), options);
    EXPECT_TRUE(Between(names, "システムバー", "オプション画面", "unit"));
    EXPECT_EQ(bar->dialog, 0);

    ClickButton(BarX(2), kBarY);
    // The question's number is 100 plus the index of the button that opened it: 100 for suspend,
    // 102 for leaving.
    EXPECT_EQ(bar->dialog, 102);
    EXPECT_EQ(MainTaskList().FindTask("オプション画面"), nullptr);
    // Settings from an open question close it and open the options screen.
    ClickButton(BarX(1), kBarY);
    EXPECT_EQ(bar->dialog, 0);
    EXPECT_FALSE(bar->dialogWindow->visible);
    EXPECT_NE(MainTaskList().FindTask("オプション画面"), nullptr);
}

TEST_F(SystembarTest, AQuestionHoldsTheClimbUntilCancelled) {
    RemoveEnemies();
    // A lone enemy well above the player: had a turn gone by behind the question, it could have
    // moved from floor 12.
    Place("Zako", 12);
    CSystembar* bar = AddBar(CSystembar::kMainTower);
    ClickButton(BarX(2), kBarY);
    ASSERT_EQ(bar->dialog, 102);
    EXPECT_EQ(bar->dialogWindow->lines,
              (std::vector<std::string>{"タイトルへ戻りますか？", "（記録は一切保存されません。）"}));
    EXPECT_TRUE(bar->okButton->draw->visible);
    EXPECT_TRUE(bar->cancelButton->draw->visible);

    // Holding the walk button behind the question moves nobody.
    int floor = player->status->floor;
    // The button is held for 60 frames and then released for 20, so a walk started by either the
    // press or the release would show.
    Point(600, 300, true);
    Frame(60);
    Point(600, 300);
    Frame(20);
    EXPECT_EQ(player->status->floor, floor);
    EXPECT_EQ(UnitAt(12)->status->kindName, "Zako");
    EXPECT_EQ(TurnChecker().turnPhase, 0);

    ClickButton(kCancelX, kQuestionY);
    EXPECT_EQ(bar->dialog, 0);
    EXPECT_FALSE(bar->dialogWindow->visible);
    EXPECT_FALSE(bar->okButton->draw->visible);
    EXPECT_FALSE(bar->cancelButton->draw->visible);
    // Cancelling must leave the climb unfinished; a set flag here would mean the tower was already
    // being left.
    EXPECT_EQ(TurnChecker().battleOver, 0);
    // The same point as before now moves the player one floor. This proves that it was the
    // question that held the walk, and not a press that missed the button.
    Point(600, 300, true);
    Frame();
    Point(600, 300);
    Frame(20);
    EXPECT_EQ(player->status->floor, floor + 1);
}

TEST_F(SystembarTest, BeginnerBarHasNoSuspend) {
    CSystembar* bar = AddBar(CSystembar::kBeginnerTower);
    // The button keeps its place in the array and is merely hidden, so indexes 1 and 2 mean the
    // same buttons in both modes.
    EXPECT_FALSE(bar->barButtons[0]->draw->visible);
    EXPECT_EQ(bar->barButtons[0]->draw->label, "");
    EXPECT_EQ(bar->barButtons[1]->draw->label, "設定変更");
    EXPECT_EQ(bar->barButtons[2]->draw->label, "選択画面へ");
    // A click where the hidden button would be must neither open the suspend question nor bring
    // the button back.
    ClickButton(BarX(0), kBarY);
    EXPECT_EQ(bar->dialog, 0);
    EXPECT_FALSE(bar->dialogWindow->visible);
    EXPECT_FALSE(bar->barButtons[0]->draw->visible);
    ClickButton(BarX(2), kBarY);
    EXPECT_EQ(bar->dialogWindow->lines, (std::vector<std::string>{"選択画面へ戻りますか？"}));
}

TEST_F(SystembarTest, LeavingHandsTheClimbOver) {
    struct Case {
        int mode;
        const char* successor;
        const char* before;  // anchors around the successor's priority
        const char* after;
    };
    // The successor's place depends on the mode: the title goes between priorities 5 and 6, the
    // beginner tower's selection between 4 and 5.
    for (const Case& c : {Case{CSystembar::kMainTower, "タイトル画面", "@5", "@6"},
                          Case{CSystembar::kBeginnerTower, "SelectBeginnerTower", "@4", "@5"}}) {
        SCOPED_TRACE(c.successor);
        // Leaving tears the tower down, so each round builds its own instead of relying on the one
        // from SetUp.
        ResetGameState();
        ASSERT_TRUE(StartMainTaskList());
        DropTitle();
        AddTestTower();
        Frame();
        std::list<std::string> names;
        auto* watch = new Probe();
        // Keeps the list of the first frame in which the climb is over. The check for an empty
        // list stops later frames from overwriting it once the tear-down has gone.
        watch->onUpdate = [&] {
            if (TurnChecker().battleOver == 1 && names.empty()) names = MainTaskList().Names();
        };
        // The probes at 4, 5 and 6 enclose the successor; the one at 11 and the watcher at 10
        // enclose the tear-down.
        for (int p : {4, 5, 6, 11}) MainTaskList().AddTask(new Probe(), p, testing_support::Numbered("@", p), true);
        MainTaskList().AddTask(watch, 10, "@10", true);
        CSystembar* bar = AddBar(c.mode);
        ClickButton(BarX(2), kBarY);
        ASSERT_EQ(bar->dialog, 102);
        ClickButton(kOkX, kQuestionY);  // the bar may be gone from here on

        EXPECT_EQ(TurnChecker().battleOver, 1);
        // Unlike suspending, leaving keeps the loop running and writes no file, so this climb
        // cannot be resumed.
        EXPECT_EQ(MainTaskList().exitRequested, 0);
        EXPECT_TRUE(Between(names, c.before, c.successor, c.after));
        EXPECT_TRUE(Between(names, "@10", "塔ぶっ壊し", "@11"));
        EXPECT_EQ(IndexOf(names, "セーブ"), -1);
        EXPECT_FALSE(std::filesystem::exists(SavePath("save.dat")));
        if (c.mode == CSystembar::kMainTower) {
            auto* title = dynamic_cast<CTitle*>(MainTaskList().FindTask("タイトル画面"));
            ASSERT_NE(title, nullptr);
            // The title must open straight at its menu when it is reached from the tower.
            EXPECT_EQ(title->phase, CTitle::kMenu);
        } else {
            EXPECT_NE(dynamic_cast<CSelectBeginnerTower*>(MainTaskList().FindTask("SelectBeginnerTower")), nullptr);
        }
    }
}
