// Saves that fail: a full disk in the middle of a ranking save, a second
// copy of the game on the same save folder, a screenshot that cannot be
// written, an exit whose writes fail. Nothing is lost, and the player is told.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Fixture.h"
#include "battle/Status.h"
#include "persistence/Ranking.h"
#include "persistence/Save.h"
#include "platform/Printable.h"
#include "platform/SaveFiles.h"
#include "screens/RecordResist.h"
#include "ui/Notice.h"

namespace {

// A screenshot as the ranking reads it (a PNG header of 960 x 540), marked.
std::string Shot(int tag) {
    static const unsigned char head[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    std::string bytes(reinterpret_cast<const char*>(head), sizeof head);
    for (int v : {960, 540})
        for (int s = 24; s >= 0; s -= 8) bytes += static_cast<char>((v >> s) & 0xFF);
    return bytes + "shot " + std::to_string(tag);
}

RunRecord Record(int floor, int tag) {
    RunRecord r;
    r.SetInt(RunRecord::kFloorAt, floor);
    r.SetComment("record " + std::to_string(tag));
    r.screenshotPng = Shot(tag);
    return r;
}

// The ranking as the files hold it: each record's comment and its screenshot.
std::vector<std::pair<std::string, std::string>> OnDisk() {
    LoadRanking();
    std::vector<std::pair<std::string, std::string>> out;
    for (const RunRecord& r : Ranking()) out.emplace_back(r.Comment(), r.screenshotPng);
    return out;
}

class SaveFailureTest : public GameTest {
protected:
    void TearDown() override {
        savefiles::WriteFault() = nullptr;
        savefiles::UnlockSaveFolder();
        GameTest::TearDown();
    }
};

}  // namespace

// A new best record moves the three below it down. Whichever write of that
// save fails (a full disk), every file stays as the last whole save left it:
// no record lost, none with another's screenshot; the save says it failed.
TEST_F(SaveFailureTest, ARankingSaveCutByAFullDiskLeavesTheLastWholeRanking) {
    int failAt = 1;
    for (; failAt < 40; ++failAt) {
        SCOPED_TRACE("write " + std::to_string(failAt) + " fails");
        std::filesystem::remove_all(home + "/save");
        Ranking() = {Record(50, 1), Record(40, 2), Record(30, 3)};
        ASSERT_TRUE(SaveRanking());
        const auto before = OnDisk();
        ASSERT_EQ(before.size(), 3u);

        int writes = 0;
        savefiles::WriteFault() = [&](const std::string&) { return ++writes == failAt ? ENOSPC : 0; };
        ASSERT_TRUE(InsertRecord(Record(60, 4)));
        const bool saved = SaveRanking();
        savefiles::WriteFault() = nullptr;
        const auto after = OnDisk();
        if (writes < failAt) {  // every write was made: the whole new ranking
            EXPECT_TRUE(saved);
            EXPECT_EQ(after,
                      (std::vector<std::pair<std::string, std::string>>{
                          {"record 4", Shot(4)}, {"record 1", Shot(1)}, {"record 2", Shot(2)}, {"record 3", Shot(3)}}));
            break;
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(after, before);
        EXPECT_EQ(savefiles::LastError(), ENOSPC);
        EXPECT_EQ(SaveFailureReason(), "ディスクの空きがありません");
    }
    EXPECT_GT(failAt, 8) << "every file of the save was tried";
}

// A second copy on the same save folder writes nothing, so that neither
// copy's records overwrite the other's, and it says so on screen at once.
TEST_F(SaveFailureTest, ASecondCopyOnTheSameFolderSavesNothingAndSaysSo) {
    std::filesystem::create_directories(home + "/save");
    // The other copy: a lock held through another open file.
    int other = ::open((home + "/save/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(StartWithoutTitle());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("this copy saves nothing"), std::string::npos) << err;
    EXPECT_TRUE(savefiles::SavingRefused());
    ASSERT_TRUE(Notice().Showing());
    EXPECT_EQ(Notice().lines.front(), "別のhiryoが同じセーブフォルダを使っています。");
    Frame();
    EXPECT_TRUE(std::any_of(nullKit->texts.begin(), nullKit->texts.end(),
                            [](const NullKit::DrawnText& t) { return t.text.find("別のhiryo") == 0; }));

    Ranking() = {Record(10, 1)};
    EXPECT_FALSE(SaveSettings());
    EXPECT_EQ(SaveFailureReason(), "別のhiryoが同じセーブフォルダを使っています");
    for (const char* name : {"system.dat", "begin.dat", "ranking0.dat", "ranking0.png"})
        EXPECT_FALSE(std::filesystem::exists(SavePath(name))) << name;
    ::close(other);
}

// The screenshot of a finished run that cannot be written is said on stderr
// and on screen, and the record keeps it all the same.
TEST_F(SaveFailureTest, AScreenshotThatCannotBeWrittenIsToldAndKept) {
    ASSERT_TRUE(StartWithoutTitle());
    savefiles::WriteFault() = [](const std::string& path) { return path.ends_with("/buf.png") ? ENOSPC : 0; };
    CStatus status(10, 1, 0, 0);
    testing::internal::CaptureStderr();
    auto* registration = new CRecordResist(status, nullptr, 0, 0, "test");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("buf.png"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(SavePath("buf.png")));
    EXPECT_FALSE(registration->record.screenshotPng.empty());
    ASSERT_TRUE(Notice().Showing());
    EXPECT_EQ(Notice().lines.back(), "ディスクの空きがありません。");
    delete registration;
}

// An exit whose writes fail ends with a status that says so.
TEST_F(SaveFailureTest, AnExitWhoseWritesFailSaysSoInItsStatus) {
    bool failing = true;
    RunOptions options;
    options.frameLimit = 3;
    options.onFrame = [&failing](long frame) {
        if (frame == 2) {
            if (failing) savefiles::WriteFault() = [](const std::string&) { return EIO; };
            SaveRecord().SetSetting(kTimerDisplay, 1 - SaveRecord().Setting(kTimerDisplay));  // a change to write
            MainTaskList().exitRequested = 1;
        }
        return true;
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(GameMain(options), kExitWritesFailed);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("not every save file could be written"), std::string::npos) << err;
    savefiles::WriteFault() = nullptr;
    failing = false;
    ResetGameState();
    EXPECT_EQ(GameMain(options), 0) << "the same exit with working writes";
}

// Bytes from outside reach the terminal masked: control bytes and anything
// that is not UTF-8 show as '?'.
TEST(Printable, MasksControlBytesAndWhatIsNotUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"save/ranking0.dat", "save/ranking0.dat"},
        {"日本語の名前", "日本語の名前"},
        {"a\x1b[31mred", "a?[31mred"},
        {"tab\tand\nline", "tab?and?line"},
        {"del\x7f", "del?"},
        {"\xff\xfe", "??"},
        {"cut \xe6\x97", "cut ??"},         // a sequence cut short
        {"long \xc0\xaf", "long ??"},       // an overlong '/'
        {"half \xed\xa0\x80", "half ???"},  // a surrogate
        {"past \xf4\x90\x80\x80", "past ????"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Printable(in), out) << out;
}

// A save folder that cannot be used (a file in its place) costs one line on
// stderr for the whole session, with its path masked.
TEST_F(SaveFailureTest, AnUnusableSaveFolderIsSaidOnceAndMasked) {
    const std::string odd = home + "/esc\x1b[31m";
    std::filesystem::create_directories(odd);
    testing_support::WriteAll(odd + "/save", "a file");
    ::setenv("HIRYO_HOME", odd.c_str(), 1);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(StartWithoutTitle());
    Ranking() = {Record(10, 1), Record(5, 2)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(SaveSettings());
        EXPECT_FALSE(SaveBeginFlags());
    }
    std::string err = testing::internal::GetCapturedStderr();
    ::setenv("HIRYO_HOME", home.c_str(), 1);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("esc?[31m/save"), std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos);
    EXPECT_EQ(SaveFailureReason(), "セーブフォルダを作れません");
}

// A damaged file read at the start is said once: the start read the token
// and credentials files twice, and said so twice.
TEST_F(SaveFailureTest, ADamagedFileIsSaidOnceAtTheStart) {
    const std::string save = home + "/save/";
    std::filesystem::create_directories(save);
    const char* files[] = {"save/token.dat", "credentials", "save/system.dat", "save/begin.dat"};
    for (const char* f : files) {
        testing_support::WriteAll(home + "/" + f, "x");
        std::filesystem::resize_file(home + "/" + f, 20u << 20);  // past every cap, sparse
    }
    ::unsetenv("HIRYO_APP_KEY");
    ::unsetenv("HIRYO_APP_SECRET");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(StartWithoutTitle());
    std::string err = testing::internal::GetCapturedStderr();
    for (const char* f : files) {
        const std::string said = "ignoring the damaged file " + home + "/" + f + ":";
        size_t n = 0;
        for (size_t at = err.find(said); at != std::string::npos; at = err.find(said, at + 1)) ++n;
        EXPECT_EQ(n, 1u) << f << "\n" << err;
    }
    // The program itself, whose token store is made at its start (the start
    // above has written the settings and progress files anew).
    const std::string cmd =
        "HIRYO_HOME=" + home + " HIRYO_FRAME_LIMIT=5 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " HIRYO_BINARY " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
    for (const char* f : {"save/token.dat", "credentials"}) {
        const std::string said = "ignoring the damaged file " + home + "/" + f + ":";
        size_t n = 0;
        for (size_t at = out.find(said); at != std::string::npos; at = out.find(said, at + 1)) ++n;
        EXPECT_EQ(n, 1u) << f << "\n" << out;
    }
}
