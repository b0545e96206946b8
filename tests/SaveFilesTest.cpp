/*
 * Drives the save files from both ends: tests plant files under the test's home folder or change
 * the live state, run start-up, frames, the exit or a direct save, then compare the raw bytes on
 * disk. Start-up loads what it finds and writes settings and beginner flags; the exit adds gallery
 * and token files, while a gallery unlock writes its file in the frame that earns it. Settings,
 * gallery, ranking and task list are shared objects reached through accessors, so a test has to
 * start the game before it runs frames. Several tests delete a file or the whole folder midway, so
 * that a file found later must be a new write.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "Fixture.h"
#include "game/Startup.h"
#include "kernel/Timer.h"
#include "persistence/Bytes.h"
#include "persistence/Gallery.h"
#include "persistence/Ranking.h"
#include "persistence/Save.h"
#include "persistence/TokenStore.h"
#include "platform/SaveFiles.h"

using testing_support::ReadAll;
using testing_support::WriteAll;

namespace {
// Splits a file into 32-bit values. One to three bytes left at the end are dropped, so 6 bytes
// give one value; checks on whole files therefore compare the size or the full list as well.
std::vector<int32_t> Ints(const std::string& bytes) {
    std::vector<int32_t> v;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
        v.push_back(bytes::GetI32(reinterpret_cast<const uint8_t*>(bytes.data() + i)));
    return v;
}
}  // namespace

TEST_F(GameTest, FirstStartWritesDefaultSettingsAndEmptyProgress) {
    ASSERT_TRUE(StartMainTaskList());
    // The settings file is 30 values (120 bytes): eight defaults, then zeros.
    std::vector<int32_t> expected = {-1, -1, 0, 1, 1, 0, 1, 0};
    expected.resize(30, 0);
    EXPECT_EQ(Ints(ReadAll(SavePath("system.dat"))), expected);
    EXPECT_EQ(ReadAll(SavePath("begin.dat")), std::string(200, '\0'));
    // Gallery and token files are written only by the exit sequence.
    EXPECT_FALSE(std::filesystem::exists(SavePath("gallery.sav")));
    EXPECT_FALSE(std::filesystem::exists(SavePath("token.dat")));
    // List equality also fixes the order and the repeats, here six buttons, so adding a task or
    // reordering start-up fails this check.
    EXPECT_EQ(MainTaskList().Names(), (std::list<std::string>{"FPS", "mouse", "Gallery", "タイトルがめーん"}));
    EXPECT_EQ(Canvas().Names(), (std::list<std::string>{"BGM", "SE", "タイトル画面", "button", "button", "button",
                                                        "button", "button", "button", "fps"}));
    EXPECT_NE(DefaultFont(), nullptr);
}

// Start-up writes the settings back at full length: the 8 bytes planted here supply the first two
// values, and the other 28 come from the defaults.
TEST_F(GameTest, ShortFilesKeepDefaultsOrZerosForWhatIsMissing) {
    std::string settings(8, '\0');
    bytes::PutI32(reinterpret_cast<uint8_t*>(settings.data()), 200);  // music volume
    bytes::PutI32(reinterpret_cast<uint8_t*>(settings.data() + 4), 30);
    WriteAll(SavePath("system.dat"), settings);
    WriteAll(SavePath("begin.dat"), std::string("\1\0\0\0\1\0", 6));
    // Two bytes are enough to give kClears its 3, unlike the torn int in begin.dat, which is
    // dropped whole.
    WriteAll(SavePath("gallery.sav"), std::string("\3\0", 2));
    ASSERT_TRUE(StartMainTaskList());
    std::vector<int32_t> expected = {200, 30, 0, 1, 1, 0, 1, 0};
    expected.resize(30, 0);
    EXPECT_EQ(Ints(ReadAll(SavePath("system.dat"))), expected);
    EXPECT_EQ(SaveRecord().beginnerFlags[0], 1);
    EXPECT_EQ(SaveRecord().beginnerFlags[1], 0);  // a torn int reads as zero
    EXPECT_EQ(Gallery().Get(CGallery::kClears), 3);
    EXPECT_EQ(Gallery().Get(CGallery::kRuns), 0);
}

TEST_F(GameTest, ClosingTheWindowWritesNothing) {
    // The game's own loop: start-up writes the files, a setting changes in
    // frame 1, then the window frame closes the game.
    std::string before;
    RunOptions options;
    options.onFrame = [&](long frame) {
        if (frame == 0) before = ReadAll(SavePath("system.dat"));
        if (frame == 1) {
            SaveRecord().SetSetting(kFpsDisplay, 0);
            nullKit->closeRequested = true;  // after this frame
        }
        return true;
    };
    EXPECT_EQ(GameMain(options), 0);
    EXPECT_EQ(nullKit->Screen().PresentedFrames(), 2);
    // Proves that frame 0 took a full snapshot; with an empty one the comparison below could say
    // nothing about the file.
    ASSERT_EQ(before.size(), 120u);
    // The change did reach memory, so the unchanged file shows that closing skipped the save and
    // not that there was nothing to save.
    EXPECT_EQ(SaveRecord().Setting(kFpsDisplay), 0);
    EXPECT_EQ(ReadAll(SavePath("system.dat")), before);
    EXPECT_FALSE(std::filesystem::exists(SavePath("gallery.sav")));
    EXPECT_FALSE(std::filesystem::exists(SavePath("token.dat")));
}

TEST_F(GameTest, QuittingWritesEverySaveFile) {
    ASSERT_TRUE(StartMainTaskList());
    SaveRecord().SetSetting(kFpsDisplay, 0);
    SaveRecord().beginnerFlags[2] = 1;
    // Start-up has already written some of these files; with the folder gone, whatever is read
    // below comes from the exit, which also has to create the folder again.
    std::filesystem::remove_all(home + "/save");
    MainTaskList().exitRequested = 1;
    EXPECT_EQ(MainTaskList().RunFrame(), 1);
    // Value 3 is the FPS display setting, 1 by default.
    EXPECT_EQ(Ints(ReadAll(SavePath("system.dat")))[3], 0);
    std::string begin = ReadAll(SavePath("begin.dat"));
    ASSERT_EQ(begin.size(), 200u);
    EXPECT_EQ(Ints(begin)[2], 1);
    EXPECT_EQ(ReadAll(SavePath("gallery.sav")).size(), 252u);
    std::string token = ReadAll(SavePath("token.dat"));
    ASSERT_EQ(token.size(), 512u);
    // The token file is two fields of 256 bytes. The explicit length 5 makes the comparison
    // include the terminating zero.
    EXPECT_EQ(token.substr(0, 5), std::string("NULL\0", 5));
    EXPECT_EQ(token.substr(256, 5), std::string("NULL\0", 5));
    struct stat st {};
    ASSERT_EQ(::stat(SavePath("token.dat").c_str(), &st), 0);
    // The tokens are readable and writable by the owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The frame that exits also empties the task list and the canvas and lets go of the shared
    // font.
    EXPECT_EQ(MainTaskList().Count(), 0u);
    EXPECT_EQ(Canvas().Count(), 0u);
    EXPECT_EQ(MainTaskList().GetObject("defaultfont"), nullptr);
}

TEST_F(GameTest, FailedWriteKeepsThePreviousFile) {
    ASSERT_TRUE(savefiles::WriteAtomic("save/ranking0.dat", std::string(3120, 'a')));
    // A file size limit makes the next write fail part-way, like a full disk.
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process; ignored, it lets the write past the limit return an
    // error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit drops, so it can be raised again without privileges. At 1000 bytes the
    // 3120-byte write is cut after it has begun.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and handler are restored, because the
    // limit holds for every file this process writes.
    bool ok = savefiles::WriteAtomic("save/ranking0.dat", std::string(3120, 'b'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadAll(SavePath("ranking0.dat")), std::string(3120, 'a'));
    // The failed write must not leave its temporary file behind either.
    for (const auto& e : std::filesystem::directory_iterator(home + "/save"))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(GameTest, RankingLoadSkipsGapsAndShortFiles) {
    RunRecord r;
    r.SetResult("無事、踏破。");
    r.SetComment("とても長いコメントはここで四十バイトまでに切られることになっています");
    r.SetInt(RunRecord::kFloorAt, 100);
    r.SetMagic(9, "ファイア");
    std::string rec(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
    WriteAll(SavePath("ranking0.dat"), rec);
    WriteAll(SavePath("ranking2.dat"), rec);
    // A PNG signature and a 1 x 1 header pass for a screenshot.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01", 24) + "png bytes";
    WriteAll(SavePath("ranking2.png"), png);
    WriteAll(SavePath("ranking3.dat"), rec.substr(0, 100));  // short: skipped
    LoadRanking();
    // Files 0 and 2 load, 1 is a gap and 3 is too short, so file 2 becomes record 1.
    ASSERT_EQ(Ranking().size(), 2u);
    EXPECT_TRUE(Ranking()[0].screenshotPng.empty());
    EXPECT_EQ(Ranking()[1].screenshotPng, png);
    EXPECT_EQ(Ranking()[1].Result(), "無事、踏破。");
    // Twenty characters at two bytes each fill the 40; in UTF-8 they would take 60, so the cut is
    // counted in the record's own encoding.
    EXPECT_EQ(Ranking()[1].Comment(), "とても長いコメントはここで四十バイトまで");  // 40 bytes
    EXPECT_EQ(Ranking()[1].Magic(9), "ファイア");
    EXPECT_EQ(Ranking()[1].Int(RunRecord::kFloorAt), 100);

    std::filesystem::remove_all(home + "/save");
    ASSERT_TRUE(SaveRanking());
    // Saving numbers the files by position in the list, which closes the gap: what came from
    // ranking2 is now ranking1, and a record without a screenshot gets no PNG.
    EXPECT_EQ(ReadAll(SavePath("ranking1.dat")), rec);
    EXPECT_EQ(ReadAll(SavePath("ranking1.png")), png);
    EXPECT_FALSE(std::filesystem::exists(SavePath("ranking0.png")));
    EXPECT_FALSE(std::filesystem::exists(SavePath("ranking2.dat")));
    Ranking().clear();
}

TEST_F(GameTest, TokenStoreReadsItsFileAndCredentialsFromConfiguration) {
    std::string file(512, '\0');
    std::memcpy(file.data(), "abc", 3);
    std::memcpy(file.data() + 256, std::string(300, 'x').data(), 256);  // no terminator: cut at the field
    WriteAll(SavePath("token.dat"), file);
    WriteAll(home + "/credentials", "app_key=KEY123\napp_secret=SECRET456\n");
    ::setenv("HIRYO_APP_KEY", "FROMENV", 1);
    // The credentials are read during construction, so the variable is needed only around this
    // line. It overrides the file for its own key alone: the secret still comes from the file.
    CTokenStore store;
    ::unsetenv("HIRYO_APP_KEY");
    EXPECT_EQ(store.accessToken, "abc");
    EXPECT_EQ(store.accessTokenSecret, std::string(256, 'x'));
    EXPECT_EQ(store.appKey, "FROMENV");
    EXPECT_EQ(store.appSecret, "SECRET456");
    ASSERT_TRUE(store.Save());
    // Saving reserves the last byte of the field for a terminator, so a 256-character secret is
    // written as 255 characters and a zero.
    EXPECT_EQ(ReadAll(SavePath("token.dat")).substr(256, 256), std::string(255, 'x') + '\0');
}

TEST_F(GameTest, GalleryUnlocksOnceAndWritesOnce) {
    ASSERT_TRUE(StartMainTaskList());
    Gallery().Set(CGallery::kRuns, 1);
    MainTaskList().RunFrame();
    EXPECT_TRUE(Gallery().Unlocked(0));
    EXPECT_TRUE(Gallery().Unlocked(20));
    EXPECT_FALSE(Gallery().Unlocked(1));
    ASSERT_TRUE(std::filesystem::exists(SavePath("gallery.sav")));
    // The unlock flags start at byte 200, one byte for material 0 here.
    EXPECT_EQ(ReadAll(SavePath("gallery.sav"))[200], 1);
    std::filesystem::remove(SavePath("gallery.sav"));
    MainTaskList().RunFrame();  // nothing new: nothing written
    EXPECT_FALSE(std::filesystem::exists(SavePath("gallery.sav")));

    // Beginner towers 1-9 and 11 cleared, 10 not: no material 5.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) SaveRecord().beginnerFlags[static_cast<size_t>(n - 1)] = 1;
    MainTaskList().RunFrame();
    EXPECT_FALSE(Gallery().Unlocked(5));
    // Flags count from 0, so tower 10 is flag 9, the one the loop above left out.
    SaveRecord().beginnerFlags[9] = 1;
    MainTaskList().RunFrame();
    EXPECT_TRUE(Gallery().Unlocked(5));
    Gallery().Set(CGallery::kEnemies, 10);
    MainTaskList().RunFrame();
    EXPECT_TRUE(Gallery().Unlocked(10));
    EXPECT_FALSE(Gallery().Unlocked(11));
}

TEST_F(GameTest, PlayTimerTextAndTenMinuteUnlock) {
    const std::vector<std::pair<int, std::string>> texts = {
        {61234, "TIME : 01'01''23"}, {60000000, "TIME : 999'59''99"}, {0, "TIME : 00'00''00"}};
    // 61234 ms is 1 minute, 1 second and 234 ms, shown as 23 hundredths. 60000000 ms is 1000
    // minutes, over the limit, and stops at 999'59''99.
    for (const auto& [ms, text] : texts) EXPECT_EQ(CDrawTimer::Text(ms), text);

    ASSERT_TRUE(StartMainTaskList());
    MainTaskList().AddTask(new CTimer(10001), 3, "Timer", true);
    // One second short of the 600000 ms that unlock material 4; the small step added by frame
    // pacing must not close that gap.
    nullKit->clock += 599000;  // each frame also paces on the manual clock
    MainTaskList().RunFrame();
    EXPECT_FALSE(Gallery().Unlocked(4));
    nullKit->clock += 1000;
    MainTaskList().RunFrame();
    EXPECT_TRUE(Gallery().Unlocked(4));
    std::filesystem::remove(SavePath("gallery.sav"));
    MainTaskList().RunFrame();
    EXPECT_FALSE(std::filesystem::exists(SavePath("gallery.sav")));

    // Hidden by the setting (the default), the timer still counts but draws nothing.
    nullKit->texts.clear();
    MainTaskList().RunFrame();
    for (auto& t : nullKit->texts) EXPECT_EQ(t.text.find("TIME"), std::string::npos);
    SaveRecord().SetSetting(kTimerDisplay, 0);
    MainTaskList().RunFrame();
    bool shown = false;
    // The hundredths are left out of the match because each frame moves the clock on a little; the
    // frames since the ten-minute mark add up to less than a second.
    for (auto& t : nullKit->texts) shown |= t.text.rfind("TIME : 10'00''", 0) == 0 && t.x == 4 && t.y == 522;
    EXPECT_TRUE(shown);
}
