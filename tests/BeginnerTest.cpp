// Beginner towers through the real frame loop: stage files set up the tower,
// the select screen shows numbers, titles and signs, a climb to the top
// clears the tower and is remembered.
#include <climits>
#include <filesystem>

#include "DataRoot.h"
#include "Fixture.h"
#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "kernel/BGM.h"
#include "kernel/Canvas.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "persistence/Bytes.h"
#include "persistence/Save.h"
#include "platform/Cp932.h"
#include "screens/BeginnerTowerInit.h"
#include "screens/DrawBeginnerTower.h"
#include "screens/SelectBeginnerTower.h"
#include "screens/Title.h"
#include "ui/Button.h"
#include "ui/MessageWindow.h"

namespace {

bool SameColor(KitColor a, KitColor b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
const KitColor kYellow = Rgb(232, 232, 0);
const KitColor kWhite = Rgb(255, 255, 255);

std::string Folder(int n) {
    int first = (n - 1) / 10 * 10 + 1;
    return std::to_string(first) + "-" + std::to_string(first + 9);
}

}  // namespace

class BeginnerTest : public DataRootTest {
protected:
    void SetUp() override {
        DataRootTest::SetUp();
        UseOwnData("beginner-data", {"BeginnerTower"});
    }
    void WriteStage(int n, const std::string& text) {
        WriteData("BeginnerTower/" + Folder(n) + "/BeginnerTower-" + std::to_string(n) + ".csv", text);
    }
    void WriteSign(int n, const std::string& text) {
        WriteData("BeginnerTower/" + Folder(n) + "/BeginnerTower-" + std::to_string(n) + ".txt", text);
    }
    // The game as started, without its first title screen (the tests open their screens themselves).
    void Start() { ASSERT_TRUE(StartWithoutTitle()); }
    void Climb(int stage) {
        MainTaskList().AddTask(new CBeginnerTowerInit(stage), 4, "towerOn", true);
        Frame();
    }
    // The text drawn in the last frame at exactly (x, y), or null.
    const NullKit::DrawnText* TextAt(int x, int y) const {
        for (const auto& t : nullKit->texts)
            if (t.x == x && t.y == y) return &t;
        return nullptr;
    }
    const NullKit::DrawnText* Text(const std::string& text) const {
        for (const auto& t : nullKit->texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    static std::string Track() {
        int h = BGM().pendingHandle != 0 ? BGM().pendingHandle : BGM().currentHandle;
        for (const auto& t : BGM().tracks)
            if (t.handle == h && h > 0) return t.name;
        return "";
    }
    static std::vector<std::string> PoolNames() {
        std::vector<std::string> out;
        if (CMagicPool* pool = PlayerMagic())
            for (CMagic* m : pool->magics) out.push_back(m->internalName);
        return out;
    }
    static bool Logged(const std::string& text) {
        for (const auto& l : MessageWindow().lines)
            if (l == text) return true;
        return false;
    }
};

// The number line and the magic line set up the tower and ruz; a too small
// pool drops the magics past its capacity, unknown names are skipped.
TEST_F(BeginnerTest, StageFileSetsUpTowerAndPlayer) {
    struct Case {
        int stage;
        std::string numbers, magics;
        int floors, hp, power, floor, slots;
        std::vector<std::string> pool;
    };
    const std::vector<Case> cases = {
        {1, "10,20,2,1,0", "Fire,Leaf,Water", 10, 20, 2, 1, 8, {"Fire", "Leaf", "Water"}},
        {14, "12,35,3,4,3", "Fire,Leaf,Water,Fire,Leaf", 12, 35, 3, 4, 3, {"Fire", "Leaf", "Water"}},
        // Eleven values: the eleventh is never read; blanks and junk after digits as atoi reads them.
        {27, " 8,15x,1,2,5,9,9,9,9,9,4", "Water,NoSuchMagic,,Leaf", 8, 15, 1, 2, 5, {"Water", "Leaf"}},
        {50, "30,40,4,30,0", "", 30, 40, 4, 30, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + ": " + c.numbers);
        ResetGameState();
        WriteStage(c.stage, "見出し\n" + c.numbers + "\n" + c.magics + "\nunits\n");
        Start();
        Climb(c.stage);
        CTower* tower = Tower();
        ASSERT_NE(tower, nullptr);
        EXPECT_EQ(tower->floorCount, c.floors);
        EXPECT_EQ(tower->towerKind, 1);
        EXPECT_EQ(tower->stage, c.stage);
        CUnitBase* player = UnitAt(c.floor);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->status->kindName, "Player");
        EXPECT_EQ(player->status->maxHp, c.hp);
        EXPECT_EQ(player->status->hp, c.hp);
        EXPECT_EQ(player->status->power, c.power);
        ASSERT_NE(PlayerMagic(), nullptr);
        EXPECT_EQ(PlayerMagic()->capacity, c.slots);
        EXPECT_EQ(PoolNames(), c.pool);
        EXPECT_EQ(UnitCount(), 1u);

        // What every beginner set-up adds around the tower.
        CTaskList& tasks = MainTaskList();
        EXPECT_EQ(tasks.FindTask("towerOn"), nullptr);  // done after one update
        EXPECT_NE(tasks.FindTask("システムバー"), nullptr);
        EXPECT_NE(tasks.FindTask("クリア判定"), nullptr);
        EXPECT_NE(tasks.FindTask("ターン調べ"), nullptr);
        EXPECT_EQ(tasks.FindTask("敵生成"), nullptr);
        EXPECT_EQ(tasks.FindTask("Timer"), nullptr);
        EXPECT_EQ(tasks.GetObject("magicbuilder"), nullptr);
        for (const char* name : {"scroll", "塔の描画", "MessageWindow"})
            EXPECT_NE(Canvas().FindDraw(name), nullptr) << name;
        EXPECT_TRUE(Logged("重い扉を開き、中へと足を踏み入れた。"));
        EXPECT_TRUE(MessageWindow().visible);
        EXPECT_EQ(Track(), "famiconstant");
        EXPECT_EQ(TurnChecker().battleOver, 0);
    }
}

// Unit lines place their kind on free floors inside the tower only.
TEST_F(BeginnerTest, UnitLinesPlaceOnlyOnFreeFloorsInside) {
    WriteStage(5,
               "heading\n10,20,2,3,0\nFire\nkind,floor\n"
               "Beginner_Fire,5\n"            // placed
               "Beginner_Leaf,7,a comment\n"  // placed: the rest of the line is ignored
               "Beginner_Water,5\n"           // floor 5 is taken
               "Beginner_Water,0\n"           // below the tower
               "Beginner_Water,3\n"           // ruz stands there
               "Beginner_Water,11\n"          // above the top floor
               "Beginner_Water,-2\n"
               "NoSuchKind,8\n"    // not an enemy kind
               "Beginner_Water\n"  // no floor
               "\n"
               "Beginner_Water,9\n");  // placed after all the rest
    Start();
    Climb(5);
    ASSERT_NE(Tower(), nullptr);
    struct Expect {
        int floor;
        const char* kind;
    };
    for (const Expect& e :
         std::vector<Expect>{{3, "Player"}, {5, "Beginner_Fire"}, {7, "Beginner_Leaf"}, {9, "Beginner_Water"}}) {
        CUnitBase* u = UnitAt(e.floor);
        ASSERT_NE(u, nullptr) << "floor " << e.floor;
        EXPECT_EQ(u->status->kindName, e.kind) << "floor " << e.floor;
    }
    EXPECT_EQ(UnitCount(), 4u);
    for (int f : {0, 1, 2, 4, 6, 8, 10, 11}) EXPECT_EQ(UnitAt(f), nullptr) << "floor " << f;
}

// Without a usable stage file the set-up stops after its message: no tower,
// no units, only the message window and the system bar to leave by.
TEST_F(BeginnerTest, MissingOrDamagedStageLeavesOnlyMessageAndBar) {
    struct Case {
        const char* what;
        int stage;
        std::string file;  // empty: no file at all
    };
    const std::vector<Case> cases = {
        {"missing", 7, ""},
        {"above 50", 51, "h\n10,20,2,1,0\nFire\nu\n"},
        {"one line", 7, "heading only\n"},
        {"no floors", 7, "h\n0,20,2,1,0\nFire\nu\nZako,2\n"},
        {"no hit points", 7, "h\n10,,2,1,0\n"},
        {"start outside", 7, "h\n10,20,2,11,0\n"},
        {"NUL bytes", 7, std::string("h\n10,20,2,1,0\n\0\0\0Fire\n", 22)},
        {"absurd height", 7, "h\n2000000000,20,2,1,0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        std::filesystem::remove_all(dataRoot + "/data/BeginnerTower");
        datafiles::ClearCache();
        if (!c.file.empty()) {
            std::string folder = c.stage > 50 ? "51-60" : Folder(c.stage);
            testing_support::WriteAll(
                dataRoot + "/data/BeginnerTower/" + folder + "/BeginnerTower-" + std::to_string(c.stage) + ".csv",
                c.file);
            datafiles::ClearCache();
        }
        Start();
        Climb(c.stage);
        Frame(3);
        EXPECT_EQ(Tower(), nullptr);
        EXPECT_EQ(UnitCount(), 0u);
        EXPECT_EQ(MainTaskList().FindTask("クリア判定"), nullptr);
        EXPECT_EQ(Canvas().FindDraw("塔の描画"), nullptr);
        EXPECT_NE(MainTaskList().FindTask("システムバー"), nullptr);
        EXPECT_EQ(Canvas().FindDraw("MessageWindow"), &MessageWindow());
        EXPECT_TRUE(MessageWindow().visible);
        EXPECT_EQ(MessageWindow().lines, std::vector<std::string>{"重い扉を開き、中へと足を踏み入れた。"});
    }
}

// Stage and sign files live in folders by tens; numbers above 50 have none.
TEST(BeginnerPaths, FoldersByTens) {
    struct Case {
        int n;
        const char* stage;
        const char* sign;
    };
    const Case cases[] = {
        {1, "data/BeginnerTower/1-10/BeginnerTower-1.csv", "data/BeginnerTower/1-10/BeginnerTower-1.txt"},
        {7, "data/BeginnerTower/1-10/BeginnerTower-7.csv", "data/BeginnerTower/1-10/BeginnerTower-7.txt"},
        {10, "data/BeginnerTower/1-10/BeginnerTower-10.csv", "data/BeginnerTower/1-10/BeginnerTower-10.txt"},
        {11, "data/BeginnerTower/11-20/BeginnerTower-11.csv", "data/BeginnerTower/11-20/BeginnerTower-11.txt"},
        {25, "data/BeginnerTower/21-30/BeginnerTower-25.csv", "data/BeginnerTower/21-30/BeginnerTower-25.txt"},
        {40, "data/BeginnerTower/31-40/BeginnerTower-40.csv", "data/BeginnerTower/31-40/BeginnerTower-40.txt"},
        {50, "data/BeginnerTower/41-50/BeginnerTower-50.csv", "data/BeginnerTower/41-50/BeginnerTower-50.txt"},
        {0, "", ""},
        {51, "", ""},
        {-3, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BeginnerStagePath(c.n), c.stage) << c.n;
        EXPECT_EQ(BeginnerSignPath(c.n), c.sign) << c.n;
    }
}

// Numbers read like atoi: leading digits, anything else 0, at most ten values.
TEST(BeginnerPaths, NumberLineReadsLikeAtoi) {
    using V = std::array<int, 10>;
    EXPECT_EQ(ParseStageNumbers("10,20,2,1,0"), (V{10, 20, 2, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ParseStageNumbers("1,2,3,4,5,6,7,8,9,10,11,12"), (V{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(ParseStageNumbers("x,12abc, 7,-3,,+4"), (V{0, 12, 7, -3, 0, 4, 0, 0, 0, 0}));
    EXPECT_EQ(ParseStageNumbers(""), V{});
    EXPECT_EQ(ParseLeadingInt("99999999999999999999"), INT_MAX);
    EXPECT_EQ(ParseLeadingInt("-99999999999999999999"), INT_MIN);
}

// A sign line of more than 36 CP932 bytes is cut into (length / 36) + 1
// pieces of at most 36 bytes, never inside a character.
TEST(BeginnerSign, LinesCutEvery36Bytes) {
    const std::string a36(36, 'a');
    const std::string wide18 = [] {
        std::string s;
        for (int i = 0; i < 18; ++i) s += "塔";
        return s;
    }();
    struct Case {
        const char* what;
        std::string line;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases = {
        {"36 bytes", a36, {a36}},
        {"40 bytes", a36 + "bbbb", {a36, "bbbb"}},
        {"72 bytes", a36 + a36, {a36, a36, ""}},
        {"empty", "", {""}},
        {"full width, 40 bytes", wide18 + "山川", {wide18, "山川"}},
        // A two-byte character across byte 36 goes to the next piece.
        {"odd start", "a" + wide18, {std::string("a").append(wide18, 0, 17 * 3), "塔"}},
        {"odd start, 73 bytes", "a" + wide18 + wide18, {std::string("a").append(wide18, 0, 17 * 3), wide18, "塔"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> got = CutSignLine(c.line);
        EXPECT_EQ(got, c.pieces);
        std::string joined;
        for (const std::string& p : got) {
            EXPECT_LE(cp932::ByteLength(p), 36u);
            EXPECT_EQ(cp932::ToUtf8(cp932::FromUtf8(p)), p);  // whole characters only
            joined += p;
        }
        EXPECT_EQ(joined, c.line);
        size_t bytes = cp932::ByteLength(c.line);
        if (bytes > 36) {
            EXPECT_EQ(got.size(), bytes / 36 + 1);
        }
    }
}

// The select screen: cleared towers in yellow, a click shows the tower's
// number, title and sign; "CLEAR!" only for a cleared one; a missing sign
// keeps the title; the climb button starts that tower.
TEST_F(BeginnerTest, SelectScreenShowsTowerSignAndClimbs) {
    WriteSign(12, "十二の塔\n一行目の看板。\n" + std::string(40, 'x') + "\n");
    WriteStage(11, "h\n6,20,2,1,0\nFire\nu\nBeginner_Leaf,4\n");
    Start();
    SaveRecord().beginnerFlags[11] = 1;  // tower 12 cleared
    SaveRecord().beginnerFlags[2] = 7;   // any non-zero entry counts
    MainTaskList().AddTask(new CSelectBeginnerTower(), 4, "初心選択", true);
    Point(10, 10);
    Frame();
    auto* screen = dynamic_cast<CSelectBeginnerTower*>(MainTaskList().FindTask("初心選択"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Track(), "famiconsmile");
    EXPECT_NE(Canvas().FindDraw("drawbeginnertower"), nullptr);

    // Labels: yellow for cleared towers, white otherwise; a 5 x 5 grid from (120, 72).
    for (int d = 0; d < CSelectBeginnerTower::kTowers; ++d) {
        CButton* b = screen->stageButtons[static_cast<size_t>(d)];
        EXPECT_EQ(b->x, 120 + 72 * (d % 5));
        EXPECT_EQ(b->y, 72 + 72 * (d / 5));
        const NullKit::DrawnText* label = Text(std::to_string(d + 1));
        ASSERT_NE(label, nullptr) << d;
        EXPECT_TRUE(SameColor(label->color, d == 11 || d == 2 ? kYellow : kWhite)) << d;
    }
    EXPECT_NE(TextAt(576, 48), nullptr);
    EXPECT_EQ(TextAt(576, 48)->text, "No.");
    EXPECT_EQ(Text("この塔に登る"), nullptr);  // hidden until a tower is chosen

    Click(120 + 72 * 1 + 24, 72 + 72 * 2 + 24);  // tower 12
    EXPECT_EQ(screen->selected, 11);
    ASSERT_NE(TextAt(576, 48), nullptr);
    EXPECT_EQ(TextAt(576, 48)->text, "No.12");
    ASSERT_NE(TextAt(576, 80), nullptr);
    EXPECT_EQ(TextAt(576, 80)->text, "十二の塔");
    ASSERT_NE(TextAt(576, 128), nullptr);
    EXPECT_EQ(TextAt(576, 128)->text, "看板にはこう書かれている：");
    const std::vector<std::pair<int, std::string>> sign = {
        {160, "一行目の看板。"}, {176, std::string(36, 'x')}, {192, "xxxx"}};
    for (const auto& [y, text] : sign) {
        ASSERT_NE(TextAt(576, y), nullptr) << y;
        EXPECT_EQ(TextAt(576, y)->text, text);
    }
    EXPECT_EQ(TextAt(576, 208), nullptr);
    ASSERT_NE(TextAt(576, 380), nullptr);
    EXPECT_EQ(TextAt(576, 380)->text, "CLEAR!");
    EXPECT_TRUE(SameColor(TextAt(576, 380)->color, kYellow));
    EXPECT_NE(Text("この塔に登る"), nullptr);

    // Tower 11: not cleared, no sign file: the title stays, the sign empties.
    Click(120 + 24, 72 + 72 * 2 + 24);
    EXPECT_EQ(screen->selected, 10);
    EXPECT_EQ(TextAt(576, 48)->text, "No.11");
    EXPECT_EQ(TextAt(576, 80)->text, "十二の塔");
    EXPECT_EQ(TextAt(576, 160), nullptr);
    EXPECT_EQ(Text("CLEAR!"), nullptr);

    Click(760 + 64, 460 + 16);  // この塔に登る
    EXPECT_EQ(MainTaskList().FindTask("初心選択"), nullptr);
    EXPECT_EQ(Canvas().FindDraw("drawbeginnertower"), nullptr);
    ASSERT_NE(Tower(), nullptr);
    EXPECT_EQ(Tower()->stage, 11);
    EXPECT_EQ(Tower()->floorCount, 6);
    ASSERT_NE(UnitAt(4), nullptr);
    EXPECT_EQ(UnitAt(4)->status->kindName, "Beginner_Leaf");
    EXPECT_EQ(Text("十二の塔"), nullptr);  // the board is gone
}

// The back button leads to the title's menu; nothing of the screen stays.
TEST_F(BeginnerTest, BackButtonReturnsToTitleMenu) {
    Start();
    MainTaskList().AddTask(new CSelectBeginnerTower(), 4, "初心選択", true);
    Frame();
    Click(416 + 64, 444 + 24);
    EXPECT_EQ(MainTaskList().FindTask("初心選択"), nullptr);
    auto* title = dynamic_cast<CTitle*>(MainTaskList().FindTask("タイトル画面"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->phase, CTitle::kMenu);
    EXPECT_EQ(Canvas().FindDraw("drawbeginnertower"), nullptr);
    Frame();
    EXPECT_EQ(Text("タイトルへ戻る"), nullptr);
    EXPECT_EQ(Text("25"), nullptr);
}

// Walking to the top of a beginner tower clears it: the message, the begin
// record and save/begin.dat; a click returns to the select screen and the
// tower is torn down.
TEST_F(BeginnerTest, ClimbingToTheTopClearsTheTower) {
    WriteStage(3, "h\n5,20,1,1,0\nFire\nu\n");
    Start();
    SaveRecord().beginnerFlags[0] = 1;
    ASSERT_TRUE(SaveBeginFlags());
    Climb(3);
    CUnitBase* player = UnitAt(1);
    ASSERT_NE(player, nullptr);
    // Hold the button on the open sky: one floor every walk.
    Point(600, 300, true);
    for (int i = 0; i < 400 && !Logged("初心の塔 No.3を登り切った！"); ++i) Frame();
    Point(600, 300);
    EXPECT_TRUE(Logged("初心の塔 No.3を登り切った！"));
    EXPECT_EQ(player->status->floor, 5);
    EXPECT_EQ(TurnChecker().battleOver, 1);
    EXPECT_EQ(MainTaskList().FindTask("システムバー"), nullptr);
    EXPECT_EQ(SaveRecord().beginnerFlags[2], 1);
    std::string file = testing_support::ReadAll(SavePath("begin.dat"));
    ASSERT_EQ(file.size(), 200u);
    for (int n = 0; n < 50; ++n)
        EXPECT_EQ(bytes::GetI32(reinterpret_cast<const uint8_t*>(file.data()) + 4 * n), n == 0 || n == 2 ? 1 : 0)
            << "entry " << n;

    Frame(30);
    Click(600, 300);
    Frame(2);
    EXPECT_NE(MainTaskList().FindTask("初心選択"), nullptr);
    EXPECT_EQ(Tower(), nullptr);
    EXPECT_EQ(UnitCount(), 0u);
    EXPECT_EQ(MainTaskList().FindTask("クリア判定"), nullptr);
    EXPECT_EQ(Canvas().FindDraw("塔の描画"), nullptr);
    // The select screen shows tower 3 as cleared now.
    Frame();
    const NullKit::DrawnText* label = Text("3");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(SameColor(label->color, kYellow));
}
