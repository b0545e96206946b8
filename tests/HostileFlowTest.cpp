// The flow around the battle against hostile save and data files and odd
// play: every failure says what and why on stderr and loses nothing.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TowerFixture.h"
#include "battle/Status.h"
#include "battle/Tower.h"
#include "enemies/EnemyBuilder.h"
#include "persistence/Bytes.h"
#include "persistence/Gallery.h"
#include "persistence/Ranking.h"
#include "persistence/Save.h"
#include "platform/Cp932.h"
#include "screens/RecordBoard.h"
#include "screens/RecordResist.h"
#include "screens/RecordTable.h"
#include "screens/Systembar.h"
#include "screens/Title.h"
#include "screens/TowerInit.h"
#include "ui/Button.h"
#include "ui/Notice.h"

using testing_support::ReadAll;
using testing_support::WriteAll;

namespace {

// The first 24 bytes of a PNG: signature, IHDR length and type, width, height.
std::string PngHead(uint32_t w, uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    return s;
}

std::string RecordBytes(int floor) {
    RunRecord r;
    r.SetInt(RunRecord::kFloorAt, floor);
    r.SetResult("無事、踏破。");
    return std::string(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
}

std::string UnitRecord(const std::string& kind, int hp, int floor) {
    std::string r(CSave::kUnitRecordBytes, '\0');
    auto* p = reinterpret_cast<uint8_t*>(r.data());
    bytes::PutText(p, 128, kind);
    bytes::PutI32(p + 128, hp);
    bytes::PutI32(p + 132, hp);
    bytes::PutI32(p + 136, 1);
    bytes::PutI32(p + 140, floor);
    return r;
}

std::string Count(int32_t n) {
    std::string c(4, '\0');
    bytes::PutI32(reinterpret_cast<uint8_t*>(c.data()), n);
    return c;
}

class HostileFlowTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        dataRoot = testing_support::FreshDir("hostiledata");
        auto roots = datafiles::DefaultRoots();
        roots.insert(roots.begin(), dataRoot);
        datafiles::SetRoots(roots);
    }
    void TearDown() override {
        GameTest::TearDown();
        datafiles::SetRoots(datafiles::DefaultRoots());
        std::filesystem::remove_all(dataRoot);
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) MainTaskList().RunFrame();
    }
    std::string dataRoot;
};

}  // namespace

// A ranking screenshot is decoded whole when the record table opens: one that
// claims a size no screenshot has (a PNG bomb of 30000 x 30000 froze the game
// for over a minute and took 5 GB) or that is no PNG at all is dropped at
// load, with a line naming the file; the record itself stays.
TEST_F(HostileFlowTest, RankingScreenshotsThatNoScreenHasAreDropped) {
    struct Case {
        const char* what;
        std::string png;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"a screenshot", PngHead(960, 540) + std::string(100, 'x'), true},
        {"a smaller image", PngHead(320, 180), true},
        {"30000 x 30000", PngHead(30000, 30000) + std::string(1000, '\0'), false},
        {"too wide", PngHead(961, 540), false},
        {"too high", PngHead(960, 541), false},
        {"zero width", PngHead(0, 540), false},
        {"negative as signed", PngHead(0x80000000u, 540), false},
        {"not a PNG", std::string(2000, 'A'), false},
        {"cut in its header", PngHead(960, 540).substr(0, 20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(home + "/save");
        WriteAll(SavePath("ranking0.dat"), RecordBytes(12));
        WriteAll(SavePath("ranking0.png"), c.png);
        testing::internal::CaptureStderr();
        LoadRanking();
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(Ranking().size(), 1u);
        EXPECT_EQ(Ranking()[0].Int(RunRecord::kFloorAt), 12);
        if (c.kept) {
            EXPECT_EQ(Ranking()[0].screenshotPng, c.png);
            EXPECT_EQ(err, "");
        } else {
            EXPECT_TRUE(Ranking()[0].screenshotPng.empty());
            EXPECT_NE(err.find(SavePath("ranking0.png")), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
}

// Names in enemy.csv that no enemy kind has spawn nothing, and say so once.
TEST_F(HostileFlowTest, UnknownEnemyNamesInTheTableAreReported) {
    std::string csv;
    for (int i = 0; i < 100; ++i) csv += "Nobody,Nobody\r\n";
    WriteAll(dataRoot + "/data/distribution/Tower1/enemy.csv", csv);
    ASSERT_TRUE(StartMainTaskList());
    DropTitle();
    MainTaskList().AddTask(new CTowerInit(100, false), 4, "towerOn", true);
    Frame();
    const size_t units = UnitCount();
    testing::internal::CaptureStderr();
    for (int turn = 0; turn < 10; ++turn) {
        TurnChecker().turnPhase = 4;
        TurnChecker().advance = 0;
        MainTaskList().FindTask("敵生成")->Update();
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(UnitCount(), units);
    EXPECT_NE(err.find("\"Nobody\""), std::string::npos) << err;
    EXPECT_NE(err.find("enemy.csv"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A suspend file without a player resumes a climb without a heroine: the
// enemies it holds come back, and stderr says what is missing.
TEST_F(HostileFlowTest, ResumingWithoutAPlayerSaysSo) {
    ASSERT_TRUE(StartMainTaskList());
    DropTitle();
    WriteAll(SavePath("save.dat"),
             Count(2) + UnitRecord("Zako", 5, 8) + UnitRecord("Zakest", 7, 11) + std::string(CSave::kPoolBytes, '\0'));
    MainTaskList().AddTask(new CTowerInit(100, true), 4, "towerOn", true);
    testing::internal::CaptureStderr();
    Frame(2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(UnitCount(), 2u);
    EXPECT_EQ(FindByKind("Player"), nullptr);
    EXPECT_NE(err.find("no player"), std::string::npos) << err;
    EXPECT_NE(err.find(SavePath("save.dat")), std::string::npos) << err;
}

// The title finds a suspend file without her: it keeps the bytes aside,
// tells the player, and the main tower starts a new climb.
TEST_F(HostileFlowTest, ASuspendFileWithoutHerIsSetAsideAndANewClimbStarts) {
    const std::string bytes =
        Count(2) + UnitRecord("Zako", 5, 8) + UnitRecord("Zakest", 7, 11) + std::string(CSave::kPoolBytes, '\0');
    ASSERT_TRUE(StartMainTaskList());
    WriteAll(SavePath("save.dat"), bytes);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CTitle::SuspendFileExists());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("holds no player"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(SavePath("save.dat")));
    EXPECT_EQ(ReadAll(SavePath("save.dat.damaged")), bytes);
    ASSERT_TRUE(Notice().Showing());
    EXPECT_EQ(Notice().lines.front(), "中断データが壊れていて、再開できません。");
    EXPECT_EQ(Notice().lines.back(), "（壊れたデータは save.dat.damaged に残しました）");
    // A second one goes beside the first, which keeps its bytes.
    const std::string second = Count(1) + UnitRecord("Zako", 9, 8) + std::string(CSave::kPoolBytes, '\0');
    WriteAll(SavePath("save.dat"), second);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CTitle::SuspendFileExists());
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("kept as " + SavePath("save.dat.damaged2")), std::string::npos) << err;
    EXPECT_EQ(ReadAll(SavePath("save.dat.damaged")), bytes);
    EXPECT_EQ(ReadAll(SavePath("save.dat.damaged2")), second);
    EXPECT_EQ(Notice().lines.back(), "（壊れたデータは save.dat.damaged2 に残しました）");
    // With her, the same file is a climb to resume.
    WriteAll(SavePath("save.dat"),
             Count(2) + UnitRecord("Player", 3, 10) + UnitRecord("Zako", 5, 8) + std::string(CSave::kPoolBytes, '\0'));
    EXPECT_TRUE(CTitle::SuspendFileExists());
}

// A screenshot whose header passes but whose image does not decode (a record
// registered from a damaged save/buf.png) is named on stderr, not drawn.
TEST_F(HostileFlowTest, AScreenshotThatDoesNotDecodeIsReported) {
    ASSERT_TRUE(StartMainTaskList());
    RunRecord record;
    record.SetInt(RunRecord::kDateAt, 2026);
    record.screenshotPng = "not an image at all";
    testing::internal::CaptureStderr();
    {
        CRecordBoard board(record);
        EXPECT_LT(board.thumbnail->handle, 0);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("does not decode"), std::string::npos) << err;
    EXPECT_NE(err.find("2026年"), std::string::npos) << err;
}

// Something other than a file in the place of save/save.dat: the title starts
// a new climb and says why nothing is resumed.
TEST_F(HostileFlowTest, TheTitleSaysWhyASuspendFileIsNotResumed) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        const char* why;
    };
    const Case cases[] = {
        {"folder", [](const std::string& p) { std::filesystem::create_directories(p); }, "a folder"},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(home + "/save");
        std::filesystem::create_directories(home + "/save");
        c.make(SavePath("save.dat"));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(CTitle::SuspendFileExists());
        EXPECT_FALSE(CTitle::SuspendFileExists());
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(SavePath("save.dat")), std::string::npos) << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

namespace {
// The pause bar over the developers' test tower.
class HostileBarTest : public TowerTest {
protected:
    void SetUp() override {
        TowerTest::SetUp();
        AddBar();
    }
    void AddBar() {
        DropTitle();
        bar = new CSystembar(CSystembar::kMainTower);
        MainTaskList().AddTask(bar, 5, "システムバー", true);
    }
    // A fresh start of the program on the test tower.
    void Restart() {
        ResetGameState();
        ASSERT_TRUE(StartMainTaskList());
        AddTestTower();
        Frame();
        player = UnitAt(CTestTowerInit::kPlayerFloor);
        ASSERT_NE(player, nullptr);
        AddBar();
    }
    // "タイトルへ", then OK on the question, each clicked again until taken
    // (the bar is inert while an animation holds the game).
    void Leave() {
        for (int i = 0; i < 200 && bar->dialog != 102; ++i) ClickButton(896, 526);
        ASSERT_EQ(bar->dialog, 102);
        for (int i = 0; i < 200 && !FindTitle(); ++i) ClickButton(493, 336);
    }
    // "中断する", then OK on the question; returns the last frame's exit flag.
    int Suspend() {
        ClickButton(640, 526);
        EXPECT_EQ(bar->dialog, 100);
        Point(493, 336);
        Frame();
        Point(493, 336, true);
        Frame();
        Point(493, 336);
        return MainTaskList().RunFrame();
    }
    CSystembar* bar = nullptr;
};
}  // namespace

// A suspend whose file cannot be written (a folder in its place) does not end
// the program and tear the climb down: the climb goes on, and a second try
// once the way is clear saves it.
TEST_F(HostileBarTest, ASuspendThatCannotBeWrittenKeepsTheClimb) {
    UntilPlayerTurn();
    const size_t units = UnitCount();
    std::filesystem::create_directories(SavePath("save.dat"));
    testing::internal::CaptureStderr();
    ASSERT_EQ(Suspend(), 0);  // the program goes on: nothing below is torn down
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("not suspended"), std::string::npos) << err;
    ASSERT_TRUE(Notice().Showing());  // and on screen
    EXPECT_EQ(Notice().lines, (std::vector<std::string>{"中断できませんでした：保存先がフォルダになっています。",
                                                        "このまま冒険を続けます。"}));
    EXPECT_EQ(UnitCount(), units);
    EXPECT_EQ(FindByKind("Player"), player);
    EXPECT_EQ(TurnChecker().battleOver, 0);
    EXPECT_EQ(MainTaskList().FindTask("システムバー"), bar);
    EXPECT_EQ(bar->dialog, 0);
    EXPECT_TRUE(std::filesystem::is_directory(SavePath("save.dat")));

    // The climb still plays: a step up, then the suspend that works.
    ClickButton(480, 200);
    UntilPlayerTurn();
    EXPECT_EQ(player->status->floor, CTestTowerInit::kPlayerFloor + 1);
    std::filesystem::remove(SavePath("save.dat"));
    EXPECT_EQ(Suspend(), 1);
    EXPECT_EQ(ReadAll(SavePath("save.dat")).size(), 1288u + 176u * units);
}

// Leaving for the title the moment the bar takes clicks again after a cast
// and an attack, while their effects, damage numbers and falls may still be
// drawn: nothing outlives the tower that it points into.
TEST_F(HostileBarTest, LeavingWhileEffectsStillPlay) {
    for (int wait : {0, 1, 3, 8, 20, 60}) {
        for (int action = 0; action < 2; ++action) {
            SCOPED_TRACE("wait " + std::to_string(wait) + (action ? ", attack" : ", cast"));
            Restart();
            UntilPlayerTurn();
            UnitAt(CTestTowerInit::kPlayerFloor + 1) ? (void)0 : (void)Place("Zako", CTestTowerInit::kPlayerFloor + 1);
            UnitAt(CTestTowerInit::kPlayerFloor + 1)->status->hp = 1;
            if (action == 0)
                ClickButton(SlotX(0), 30);
            else
                ClickButton(200, 30);
            // The bar's first chance: the player's phase with nothing frozen.
            for (int i = 0; i < 600 && !(TurnChecker().turnPhase == 0 && MainTaskList().freezeFrames == 0); ++i)
                Frame();
            Frame(wait);
            Leave();
            Frame(240);
            EXPECT_NE(FindTitle(), nullptr);
            EXPECT_EQ(UnitCount(), 0u);
            EXPECT_EQ(MainTaskList().GetObject("tower"), nullptr);
        }
    }
}

// The record table at the edges of its page count: empty, one record, a full
// page, one past it, the full ranking, and the 31st record a registration
// leaves in the list until the next start. Every record can be reached, the
// last one in detail has no "次へ", and a quick second share click while the
// first share opens is not taken twice.
TEST_F(HostileFlowTest, RecordTableAtTheEdgesOfItsPages) {
    for (int n : {0, 1, 5, 6, 30, 31}) {
        SCOPED_TRACE(std::to_string(n) + " records");
        ResetGameState();
        std::filesystem::remove_all(home + "/save");
        for (int i = 0; i < std::min(n, 30); ++i)
            WriteAll(SavePath("ranking" + std::to_string(i) + ".dat"), RecordBytes(90 - i));
        ASSERT_TRUE(StartMainTaskList());
        DropTitle();
        ASSERT_EQ(Ranking().size(), static_cast<size_t>(std::min(n, 30)));
        if (n == 31) {
            RunRecord last;
            last.SetInt(RunRecord::kFloorAt, 62);  // reaches the floor of the 29th, so it gets in
            ASSERT_TRUE(InsertRecord(last));
            ASSERT_EQ(Ranking().size(), 31u);
        }
        auto* table = new CRecordTable();
        MainTaskList().AddTask(table, 3, "record", true);
        Frame();
        int pages = 1;
        for (int i = 0; i < 10 && table->nextButton->draw->visible; ++i) {
            Click(824, 459);
            Frame();  // the buttons shown for the new page
            ++pages;
        }
        EXPECT_EQ(pages, n == 0 ? 1 : (n + 4) / 5);
        EXPECT_EQ(table->page, pages - 1);
        if (n == 0) {
            EXPECT_FALSE(table->recordButtons[0]->draw->visible);
            Click(896, 476);  // 戻る
            EXPECT_EQ(MainTaskList().FindTask("record"), nullptr);
            continue;
        }
        const int onLastPage = n - 5 * (pages - 1);
        EXPECT_TRUE(table->recordButtons[static_cast<size_t>(onLastPage - 1)]->draw->visible);
        if (onLastPage < 5) {
            EXPECT_FALSE(table->recordButtons[static_cast<size_t>(onLastPage)]->draw->visible);
        }
        Click(480, 112 + 88 * (onLastPage - 1));
        EXPECT_EQ(table->mode, 1);
        EXPECT_EQ(table->selected, n - 1);
        Frame();
        EXPECT_FALSE(table->nextButton->draw->visible);
        EXPECT_EQ(table->prevButton->draw->visible, n > 1);

        nullKit->openedUrls.clear();
        Click(860, 424);  // ツイートする
        Click(860, 424);  // again at once, while the first share opens
        Frame(3);
        EXPECT_EQ(nullKit->openedUrls.size(), 1u);
        Click(860, 424);
        Frame(3);
        EXPECT_EQ(nullKit->openedUrls.size(), 2u);

        Click(896, 476);  // 戻る: back to the list, on the last record's page
        EXPECT_EQ(table->mode, 0);
        EXPECT_EQ(table->page, pages - 1);
        Click(896, 476);
        EXPECT_EQ(MainTaskList().FindTask("record"), nullptr);
    }
}

// A name line of GalleryName.txt longer than a line may be is cut, not
// carried into the next line: the groups of the materials after it stay in
// step, and stderr names the line.
TEST_F(HostileFlowTest, ALongGalleryLineDoesNotShiftTheMaterialsAfterIt) {
    std::string longName;
    for (int i = 0; i < 40; ++i) longName += "長い名前";  // 320 bytes in CP932
    const std::vector<std::string> lines = {longName, "条件", "一言", "Record", "二つ目", "条件2", "一言2", "Story"};
    std::string file;
    for (const std::string& l : lines) file += cp932::FromUtf8(l) + "\r\n";
    WriteAll(dataRoot + "/data/gallery/GalleryName.txt", file);
    testing::internal::CaptureStderr();
    Gallery().ReadMaterials();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Gallery().Condition(0), "条件");
    EXPECT_EQ(Gallery().Key(0), "Record");
    EXPECT_EQ(Gallery().Name(1), "二つ目");
    EXPECT_EQ(Gallery().Key(1), "Story");
    EXPECT_EQ(Gallery().Name(2), "");
    const std::string cut = cp932::FromUtf8(Gallery().Name(0));
    EXPECT_EQ(cut.size(), 256u);
    EXPECT_EQ(cut, cp932::FromUtf8(longName).substr(0, 256));
    EXPECT_NE(err.find("line 1 is 320 bytes"), std::string::npos) << err;
}

// A gallery record whose counters stand at the top of the int range (a
// damaged or edited file): a new climb and every count after it hold there
// instead of overflowing.
TEST_F(HostileFlowTest, GalleryCountersAtTheirLimitStayThere) {
    std::string record(CGallery::kBytes, '\0');
    for (size_t at = 0; at <= CGallery::kHighestFloor; at += 4)
        bytes::PutI32(reinterpret_cast<uint8_t*>(record.data() + at), INT32_MAX);
    WriteAll(SavePath("gallery.sav"), record);
    ASSERT_TRUE(StartMainTaskList());
    DropTitle();
    ASSERT_EQ(Gallery().Get(CGallery::kRuns), INT32_MAX);
    MainTaskList().AddTask(new CTowerInit(100, false), 4, "towerOn", true);
    Frame(2);
    EXPECT_EQ(Gallery().Get(CGallery::kRuns), INT32_MAX);
    for (CGallery::Counter c : {CGallery::kClears, CGallery::kDefeats, CGallery::kEnemies, CGallery::kSpells}) {
        Gallery().Add(c);
        EXPECT_EQ(Gallery().Get(c), INT32_MAX) << c;
    }
}

// The comment of a registration: 40 bytes of mixed ASCII and kanji stay
// whole, one byte more is cut before the kanji it would split, the input
// method's uncommitted text is not taken, and Enter on an empty comment
// registers the run without one.
TEST_F(HostileFlowTest, CommentsAtTheByteLimit) {
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    struct Case {
        const char* what;
        TextInputState input;
        std::string comment;
    };
    const std::vector<Case> cases = {
        {"40 bytes mixed", {"ab" + repeat("漢", 19), "", true}, "ab" + repeat("漢", 19)},
        {"41 bytes mixed", {"abc" + repeat("漢", 19), "", true}, "abc" + repeat("漢", 18)},
        {"half-width kana", {repeat("ｱ", 41), "", true}, repeat("ｱ", 40)},
        {"with a composition", {repeat("x", 40), "にほんご", true}, repeat("x", 40)},
        {"Enter on nothing", {"", "", true}, ""},
    };
    ASSERT_TRUE(StartMainTaskList());
    DropTitle();
    CStatus status(30, 2, 0, 0);
    status.floor = 17;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ranking().clear();
        auto* resist = new CRecordResist(status, nullptr, 0, 0, "ノーマによる攻撃で力尽きる。");
        EXPECT_EQ(nullKit->textInputLimit, CRecordResist::kCommentBytes);
        nullKit->textInput = c.input;
        EXPECT_EQ(resist->CommentStep(), 1);
        EXPECT_EQ(resist->record.Comment(), c.comment);
        EXPECT_LE(cp932::FromUtf8(resist->record.Comment()).size(), CRecordResist::kCommentBytes);
        EXPECT_FALSE(nullKit->textInputActive);
        int done = 0;  // a click on 登録する: hover, press, release
        for (bool press : {false, true, false}) {
            Point(264, 200, press);
            Frame();
            done = resist->ButtonStep();
        }
        EXPECT_EQ(done, 1);
        ASSERT_EQ(Ranking().size(), 1u);
        EXPECT_EQ(Ranking()[0].Comment(), c.comment);
        EXPECT_EQ(Ranking()[0].Int(RunRecord::kFloorAt), 17);
        delete resist;
    }
}
