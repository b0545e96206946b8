// The save files under hostile conditions: lost and damaged files, torn
// files, files that cannot be read, odd file types, concurrent writers, and
// saves that write only what changed.
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <future>
#include <map>
#include <optional>

#include "Fixture.h"
#include "persistence/Bytes.h"
#include "persistence/Gallery.h"
#include "persistence/Ranking.h"
#include "persistence/Save.h"
#include "persistence/TokenStore.h"
#include "platform/SaveFiles.h"

using testing_support::ReadAll;
using testing_support::WriteAll;

namespace {

// Bytes that pass for a small screenshot (the PNG signature and a 1 x 1
// header), then the tag; "" for no screenshot.
std::string Png(const std::string& tag) {
    // The literal holds NUL bytes, so its length has to be counted: 8 bytes of signature, 4 of
    // chunk length, 4 for IHDR and 4 each for width and height make 24.
    static const char kHeader[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01";
    // Without the explicit 24 the string would end at the first NUL, right after the 8 signature
    // bytes.
    return tag.empty() ? "" : std::string(kHeader, 24) + tag;
}

// The png argument is a tag for Png(), not image bytes: Record(50, "a") carries Png("a"), and the
// default "" gives a record without a screenshot.
RunRecord Record(int floor, const std::string& png = "") {
    RunRecord r;
    r.SetInt(RunRecord::kFloorAt, floor);
    r.SetResult("無事、踏破。");
    r.screenshotPng = Png(png);
    return r;
}

// Covers only the record's own bytes, which is what a rankingN.dat file holds; the screenshot is
// compared separately through its .png file.
std::string Bytes(const RunRecord& r) {
    return std::string(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
}

std::vector<int> Floors() {
    std::vector<int> floors;
    for (const RunRecord& r : Ranking()) floors.push_back(r.Int(RunRecord::kFloorAt));
    return floors;
}

// The start-up's part: the settings with the ranking, then written back.
void StartUp() {
    // Loading and at once saving is what closes gaps: records read from positions 5 and 17 are
    // written back as 0 and 1.
    LoadSettings();
    SaveSettings();
    LoadBeginFlags();
    SaveBeginFlags();
}

// Which file each name of a folder is: a rewrite makes a new inode.
struct FileId {
    // A file system may hand a freed inode number to the next new file, so the time and size are
    // compared along with it.
    ino_t ino;
    int64_t mtimeNs;
    off_t size;
    bool operator==(const FileId&) const = default;
};

// The result is a map, so the names come out in byte order, and the expected lists in the tests
// are written in that order (a leading dot sorts before letters).
std::map<std::string, FileId> Snapshot(const std::string& dir) {
    std::map<std::string, FileId> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        // lstat describes a link itself. stat would follow it and fail on the link loops that one
        // of the tests plants, and they would drop out of the snapshot.
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) != 0) continue;
        // The seconds are widened to 64 bits before the multiplication, so the nanosecond count
        // does not overflow where time_t is narrower.
        files[e.path().filename().string()] =
            FileId{st.st_ino, int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec, st.st_size};
    }
    return files;
}

std::vector<std::string> Names(const std::map<std::string, FileId>& files) {
    std::vector<std::string> names;
    for (const auto& [name, id] : files) names.push_back(name);
    return names;
}

// Names whose file is new, gone or rewritten between two snapshots.
std::vector<std::string> Changed(const std::map<std::string, FileId>& a, const std::map<std::string, FileId>& b) {
    std::vector<std::string> names;
    // This pass finds new and rewritten names and the next one finds those that are gone, so no
    // name is reported twice.
    for (const auto& [name, id] : b)
        if (!a.count(name) || !(a.at(name) == id)) names.push_back(name);
    for (const auto& [name, id] : a)
        if (!b.count(name)) names.push_back(name);
    // The gone names were appended after the others; sorting lets callers compare with a plain
    // list in name order.
    std::sort(names.begin(), names.end());
    return names;
}

// Sets or unsets environment variables for one scope.
class EnvGuard {
public:
    // Only remembers the present values; the changes are made later through Set. A name must be
    // listed here to be put back at the end of the scope.
    explicit EnvGuard(std::vector<std::string> names) {
        for (auto& n : names) {
            const char* v = std::getenv(n.c_str());
            // The value is copied because a later setenv may invalidate the pointer getenv
            // returned. An unset variable becomes nullopt, which stays distinct from one set to
            // "".
            saved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~EnvGuard() {
        // A variable that was unset is unset again rather than left empty. As a destructor this
        // also runs when an ASSERT leaves the test early.
        for (auto& [n, v] : saved) v ? ::setenv(n.c_str(), v->c_str(), 1) : ::unsetenv(n.c_str());
    }
    // A null value unsets the variable. Nothing is recorded here, so a name that no guard lists
    // would keep its new value for the tests that follow.
    static void Set(const char* name, const char* value) { value ? ::setenv(name, value, 1) : ::unsetenv(name); }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

}  // namespace

// A lost or damaged position must not make records multiply: every start-up
// leaves exactly the list on disk, each record with its own screenshot.
TEST_F(GameTest, RankingSaveLeavesNoStalePosition) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, std::string>> files;  // position, floor, screenshot
        // Applied after all of the files are written: the first list is removed, the second is
        // overwritten with text too short to be a record.
        std::vector<std::string> deleted, damaged;
        std::vector<int> floors;
        std::vector<std::string> pngs;  // screenshot per record after the start-ups
        std::vector<std::string> names;
    };
    // In the third case only ranking0.dat is deleted, so ranking0.png stays behind. The record of
    // floor 20 then moves from position 1 to 0 and must not pick up that picture: ranking0.png has
    // to go.
    const std::vector<Case> cases = {
        {"one position lost",
         {{0, 30, ""}, {1, 20, ""}, {2, 10, ""}},
         {"ranking1.dat"},
         {},
         {30, 10},
         {"", ""},
         {"ranking0.dat", "ranking1.dat"}},
        {"only two far positions",
         {{5, 40, "five"}, {17, 12, ""}},
         {},
         {},
         {40, 12},
         {"five", ""},
         {"ranking0.dat", "ranking0.png", "ranking1.dat"}},
        {"a record without screenshot moves onto one with",
         {{0, 30, "thirty"}, {1, 20, ""}},
         {"ranking0.dat"},
         {},
         {20},
         {""},
         {"ranking0.dat"}},
        {"a damaged record file",
         {{0, 30, "thirty"}, {1, 20, "twenty"}, {2, 10, "ten"}},
         {"ranking0.png"},
         {"ranking0.dat"},
         {20, 10},
         {"twenty", "ten"},
         {"ranking0.dat", "ranking0.png", "ranking1.dat", "ranking1.png"}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        const Case& tc = cases[c];
        SCOPED_TRACE(tc.name);
        // Each case gets its own home, so files left by one cannot be loaded by the next.
        std::string caseHome = home + "/" + std::to_string(c);
        ::setenv("HIRYO_HOME", caseHome.c_str(), 1);
        std::string save = caseHome + "/save/";
        for (const auto& [pos, floor, png] : tc.files) {
            // Written straight to disk rather than through SaveRanking, which would number the
            // records from 0 and could not produce gaps.
            WriteAll(save + "ranking" + std::to_string(pos) + ".dat", Bytes(Record(floor)));
            if (!png.empty()) WriteAll(save + "ranking" + std::to_string(pos) + ".png", Png(png));
        }
        for (const auto& name : tc.deleted) std::filesystem::remove(save + name);
        for (const auto& name : tc.damaged) WriteAll(save + name, "short");
        // The first round repairs the list; the two after it must find nothing more to move. A
        // leftover copy at an old position would show up here as an extra floor.
        for (int start = 0; start < 3; ++start) {
            StartUp();
            EXPECT_EQ(Floors(), tc.floors) << "start " << start;
        }
        // Stops the test on a wrong count, since the loop below indexes the ranking by the
        // expected size.
        ASSERT_EQ(Ranking().size(), tc.pngs.size());
        for (size_t i = 0; i < tc.pngs.size(); ++i) EXPECT_EQ(Ranking()[i].screenshotPng, Png(tc.pngs[i])) << i;
        std::vector<std::string> names;
        // rfind with start 0 tests for a prefix. It leaves out the other files of the folder, such
        // as system.dat.
        for (const auto& name : Names(Snapshot(save)))
            if (name.rfind("ranking", 0) == 0) names.push_back(name);
        EXPECT_EQ(names, tc.names);
    }
}

// Covers two reasons for a file to go: its position is past the end of the list, or its record no
// longer has a screenshot.
TEST_F(GameTest, ShrinkingTheListDeletesTheFilesPastIt) {
    Ranking() = {Record(50, "a"), Record(40, "b"), Record(30, "c")};
    ASSERT_TRUE(SaveRanking());
    // Position 2 loses both of its files. Position 0 then loses only its picture, so ranking0.dat
    // has to survive the second save.
    Ranking().pop_back();
    Ranking()[0].screenshotPng.clear();
    ASSERT_TRUE(SaveRanking());
    EXPECT_EQ(Names(Snapshot(home + "/save")),
              (std::vector<std::string>{"ranking0.dat", "ranking1.dat", "ranking1.png"}));
    // An empty list is a valid state to save: it succeeds and removes what is left.
    Ranking().clear();
    ASSERT_TRUE(SaveRanking());
    EXPECT_TRUE(Snapshot(home + "/save").empty());
}

// Saving writes a file only when its content changed since it was last read
// or written; the start-up then writes nothing at all.
TEST_F(GameTest, SavingWritesOnlyWhatChanged) {
    // Floors run from 100 down to 71, and positions divisible by 3 have no screenshot. The cases
    // below and their restore step rely on this: 4, 5, 7 and 29 have a picture, 6 has none.
    for (int i = 0; i < 30; ++i) Ranking().push_back(Record(100 - i, i % 3 ? "png" + std::to_string(i) : ""));
    SaveRecord().SetDefaultSettings();
    ASSERT_TRUE(SaveSettings());
    ASSERT_TRUE(SaveBeginFlags());
    // Emptied in memory only, so the 30 records that each case expects at its start must come from
    // the disk.
    Ranking().clear();
    const std::string save = home + "/save";

    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> rewritten;
    };
    // Each change has to differ from the saved state to count: the FPS setting goes from its
    // default 1 to 0, and the picture is added at position 6, which had none.
    const std::vector<Case> cases = {
        {"nothing", [] {}, {}},
        {"a comment", [] { Ranking()[7].SetComment("もう一度"); }, {"ranking7.dat"}},
        {"a screenshot", [] { Ranking()[4].screenshotPng = Png("new"); }, {"ranking4.png"}},
        {"a screenshot taken away", [] { Ranking()[5].screenshotPng.clear(); }, {"ranking5.png"}},
        {"a screenshot added", [] { Ranking()[6].screenshotPng = Png("six"); }, {"ranking6.png"}},
        {"a setting", [] { SaveRecord().SetSetting(kFpsDisplay, 0); }, {"system.dat"}},
        {"a beginner flag", [] { SaveRecord().beginnerFlags[3] = 1; }, {"begin.dat"}},
        {"a file removed behind the game's back",
         [&] { std::filesystem::remove(save + "/ranking11.dat"); },
         {"ranking11.dat"}},
        {"a file changed behind the game's back",
         [&] { WriteAll(save + "/system.dat", std::string(120, '\0')); },
         {"system.dat"}},
        {"the last record dropped", [] { Ranking().pop_back(); }, {"ranking29.dat", "ranking29.png"}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Reading first makes memory and disk agree, so whatever is written afterwards is due to
        // the change alone. This call brings in the ranking as well.
        LoadSettings();
        LoadBeginFlags();
        ASSERT_EQ(Ranking().size(), 30u);
        // Taken before the change, so a file that the case removes and the save writes again shows
        // up as rewritten, through its new FileId.
        auto before = Snapshot(save);
        tc.change();
        SaveSettings();
        SaveBeginFlags();
        EXPECT_EQ(Changed(before, Snapshot(save)), tc.rewritten);
        // The disk holds exactly what the game holds.
        EXPECT_EQ(ReadAll(save + "/system.dat"),
                  std::string(reinterpret_cast<const char*>(SaveRecord().settings.data()), CSave::kSettingsBytes));
        // Runs over all 30 positions even when the last record was dropped; position 29 must then
        // read as empty for both files.
        for (size_t i = 0; i < 30; ++i) {
            std::string name = save + "/ranking" + std::to_string(i);
            EXPECT_EQ(ReadAll(name + ".dat"), i < Ranking().size() ? Bytes(Ranking()[i]) : "") << i;
            EXPECT_EQ(ReadAll(name + ".png"), i < Ranking().size() ? Ranking()[i].screenshotPng : "") << i;
        }
        // Restore the saved state for the next case.
        SaveRecord().SetDefaultSettings();
        SaveRecord().beginnerFlags.fill(0);
        // The values repeat the formula of the first loop: position 29 has floor 100 - 29 = 71,
        // and 29 % 3 is 2, so it has a picture.
        if (Ranking().size() < 30) Ranking().push_back(Record(71, "png29"));
        for (int i : {4, 5, 6})
            Ranking()[static_cast<size_t>(i)].screenshotPng = i % 3 ? Png("png" + std::to_string(i)) : "";
        // Replacing the whole record drops the comment set by its case; 100 - 7 = 93 and 7 % 3 is
        // 1, hence the floor and the tag.
        Ranking()[7] = Record(93, "png7");
        ASSERT_TRUE(SaveSettings());
        ASSERT_TRUE(SaveBeginFlags());
    }
    // A whole start-up with nothing changed writes nothing.
    auto before = Snapshot(save);
    // The second round would catch a start-up whose own load or save makes the next one write.
    StartUp();
    StartUp();
    EXPECT_EQ(Changed(before, Snapshot(save)), std::vector<std::string>{});
}

// Neither LoadRanking nor SaveRanking is called here; the two settings functions have to do that
// work.
TEST_F(GameTest, SettingsLoadAndSaveCarryTheRanking) {
    WriteAll(SavePath("ranking0.dat"), Bytes(Record(42)));
    LoadSettings();
    EXPECT_EQ(Floors(), std::vector<int>{42});
    Ranking().push_back(Record(17, "png"));
    // The record is still in memory and unchanged, so the save must notice that its file is gone
    // instead of relying on the content alone.
    std::filesystem::remove(SavePath("ranking0.dat"));
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadAll(SavePath("ranking0.dat")), Bytes(Record(42)));
    EXPECT_EQ(ReadAll(SavePath("ranking1.dat")), Bytes(Record(17)));
    EXPECT_EQ(ReadAll(SavePath("ranking1.png")), Png("png"));
    EXPECT_EQ(ReadAll(SavePath("system.dat")).size(), 120u);
}

// Only whole 4-byte fields present in a short settings file are laid over
// the defaults.
TEST_F(GameTest, TornSettingsFieldsKeepTheirDefaults) {
    // The first eight fields; the other 22 of the 30 default to 0.
    const std::vector<int32_t> defaults = {-1, -1, 0, 1, 1, 0, 1, 0};
    // The sizes sit on and beside field borders: 1 to 3 bytes hold no whole field, 4 holds one, 5
    // and 7 hold one and a torn second, and 120 holds all 30.
    for (size_t size : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 15u, 31u, 32u, 119u, 120u}) {
        SCOPED_TRACE(size);
        std::string file;
        // Whole fields 200, 201 and so on are appended until the size is reached, and resize cuts
        // the excess. For size 5 that is 200 and the first byte of 201.
        for (int32_t v = 200; file.size() < size; ++v) {
            uint8_t b[4];
            bytes::PutI32(b, v);
            file.append(reinterpret_cast<const char*>(b), 4);
        }
        file.resize(size);
        WriteAll(SavePath("system.dat"), file);
        LoadSettings();
        for (size_t f = 0; f < 30; ++f) {
            // Field f counts as present when its last byte is inside the file. With size 7, field
            // 0 ends at 4 and reads 200, while field 1 would end at 8 and keeps its default of -1.
            int32_t expected = 4 * f + 4 <= size ? 200 + static_cast<int32_t>(f) : f < 8 ? defaults[f] : 0;
            // A SettingField is a byte offset into the settings block, so the index is multiplied
            // by 4.
            EXPECT_EQ(SaveRecord().Setting(static_cast<SettingField>(4 * f)), expected) << "field at " << 4 * f;
        }
    }
}

namespace {

// One save file with its loader and its writer.
struct SaveFileKind {
    const char* file;
    std::function<void()> load, save;
};

// For token.dat, loading means putting a newly constructed store in place of the old one; the
// other kinds reload into the existing object.
std::vector<SaveFileKind> Kinds() {
    return {
        {"system.dat", [] { LoadSettings(); }, [] { SaveSettings(); }},
        {"begin.dat", [] { LoadBeginFlags(); }, [] { SaveBeginFlags(); }},
        {"gallery.sav", [] { Gallery().Load(); }, [] { Gallery().Write(); }},
        {"token.dat", [] { TokenStore() = CTokenStore(); }, [] { TokenStore().Save(); }},
        {"ranking0.dat", [] { LoadRanking(); }, [] { SaveRanking(); }},
    };
}

}  // namespace

// A file that exists but cannot be read is left alone for the run, and the
// reason is on stderr; for the ranking no file at all is written, since the
// records would move over the unread one.
TEST_F(GameTest, UnreadableSaveFileIsLeftAlone) {
    // make puts the obstacle at the given path, and intact tells whether it is still exactly as it
    // was made.
    struct Condition {
        const char* name;
        std::function<void(const std::string&)> make;
        std::function<bool(const std::string&)> intact;
    };
    const std::vector<Condition> conditions = {
        {"a folder in its place",
         [](const std::string& p) {
             // The file inside shows that the folder was not removed and made anew, which a mere
             // check for a folder would miss.
             std::filesystem::create_directories(p);
             WriteAll(p + "/inside", "x");
         },
         [](const std::string& p) { return ReadAll(p + "/inside") == "x"; }},
        {"a symbolic link loop",
         [](const std::string& p) { std::filesystem::create_symlink(std::filesystem::path(p).filename(), p); },
         [](const std::string& p) {
             // The link points at its own name, so opening it fails, yet the link itself can be
             // inspected without following it.
             return std::filesystem::is_symlink(p) &&
                    std::filesystem::read_symlink(p) == std::filesystem::path(p).filename();
         }},
    };
    int n = 0;
    for (const Condition& cond : conditions) {
        for (const SaveFileKind& kind : Kinds()) {
            SCOPED_TRACE(std::string(kind.file) + ", " + cond.name);
            // The counter runs on across both loops, so every pairing of condition and kind has a
            // home of its own and no refusal carries over from another path.
            std::string caseHome = home + "/" + std::to_string(n++);
            ::setenv("HIRYO_HOME", caseHome.c_str(), 1);
            std::string path = caseHome + "/save/" + kind.file;
            // A readable record at position 1 gives the ranking something to move: if saving went
            // ahead, it would land on the unreadable ranking0.dat.
            WriteAll(caseHome + "/save/ranking1.dat", Bytes(Record(9)));
            cond.make(path);
            auto before = Snapshot(caseHome + "/save");
            testing::internal::CaptureStderr();
            // The failed load is what blocks the file; the two saves after it check that the block
            // outlasts the first refusal.
            kind.load();
            kind.save();
            kind.save();
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(cond.intact(path));
            EXPECT_NE(err.find(path), std::string::npos) << err;
            EXPECT_NE(err.find("not written"), std::string::npos) << err;
            // Only the ranking must leave the entire folder untouched; for the other kinds the
            // checks on their own path are enough.
            if (std::string(kind.file) == "ranking0.dat") {
                EXPECT_EQ(Snapshot(caseHome + "/save"), before);
            }
            EXPECT_FALSE(savefiles::Writable(std::string("save/") + kind.file));
        }
    }
}

TEST_F(GameTest, SaveFileWithoutReadPermissionIsLeftAlone) {
    // Root passes permission checks, so the file would be read normally and the test would prove
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads files of mode 0000";
    for (const SaveFileKind& kind : Kinds()) {
        SCOPED_TRACE(kind.file);
        std::string path = SavePath(kind.file);
        WriteAll(path, "keep me");
        ::chmod(path.c_str(), 0);
        testing::internal::CaptureStderr();
        kind.load();
        kind.save();
        std::string err = testing::internal::GetCapturedStderr();
        ::chmod(path.c_str(), 0644);
        // The mode is back at 0644 by now; otherwise this read would be refused as well.
        EXPECT_EQ(ReadAll(path), "keep me");
        EXPECT_NE(err.find(path), std::string::npos) << err;
    }
}

// Only regular files within their kind's size cap are read; anything else is
// a damaged file, treated as missing with a line on stderr, and never blocks.
// n bytes of 5s; a screenshot keeps its PNG header in front.
static std::string Filler(const std::string& path, size_t n) {
    // The header takes 24 bytes, so n - 24 of filler gives exactly n in total. n must be at least
    // 24, or the subtraction wraps around.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) return Png(std::string(n - 24, '\5'));
    // Four such bytes read as 0x05050505 in either byte order, which is the value the loaded
    // checks look for.
    return std::string(n, '\5');
}

TEST_F(GameTest, ReadsOnlyRegularFilesWithinTheirCaps) {
    struct Kind {
        const char* file;
        size_t cap;
        std::function<void()> load;
        std::function<bool()> loaded;  // the file's bytes reached the game
    };
    // Each cap is the largest size still accepted. A screenshot is read only as part of a ranking,
    // so its check asks for two records and a picture on the second.
    const std::vector<Kind> kinds = {
        {"system.dat", 120, [] { LoadSettings(); }, [] { return SaveRecord().Setting(kMusicVolume) == 0x05050505; }},
        {"begin.dat", 200, [] { LoadBeginFlags(); }, [] { return SaveRecord().beginnerFlags[0] == 0x05050505; }},
        {"gallery.sav", 252, [] { Gallery().Load(); }, [] { return Gallery().Get(CGallery::kClears) == 0x05050505; }},
        {"token.dat", 512, [] { TokenStore() = CTokenStore(); },
         [] { return TokenStore().accessToken == std::string(256, '\5'); }},
        {"ranking0.dat", 3120, [] { LoadRanking(); }, [] { return Ranking().size() == 1; }},
        {"ranking1.png", savefiles::kScreenshotCap, [] { LoadRanking(); },
         [] { return Ranking().size() == 2 && !Ranking()[1].screenshotPng.empty(); }},
    };
    struct Form {
        const char* name;
        std::function<void(const std::string&, size_t)> make;
        bool loaded;
    };
    // One byte separates the first two forms, which pins the limit exactly. A FIFO without a
    // writer blocks whoever opens it for reading, and /dev/zero never reaches an end.
    const std::vector<Form> forms = {
        {"at its cap", [](const std::string& p, size_t cap) { WriteAll(p, Filler(p, cap)); }, true},
        {"past its cap", [](const std::string& p, size_t cap) { WriteAll(p, Filler(p, cap + 1)); }, false},
        {"a FIFO", [](const std::string& p, size_t) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
        {"a link to /dev/zero", [](const std::string& p, size_t) { std::filesystem::create_symlink("/dev/zero", p); },
         false},
    };
    int n = 0;
    for (const Form& form : forms) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.file) + ", " + form.name);
            std::string caseHome = home + "/" + std::to_string(n++);
            ::setenv("HIRYO_HOME", caseHome.c_str(), 1);
            std::string path = caseHome + "/save/" + kind.file;
            std::filesystem::create_directories(caseHome + "/save");
            std::string rec = Bytes(Record(3));
            // A screenshot belongs to the record at its position, and records at 0 and 1 keep its
            // position from changing during the load.
            if (std::string(kind.file) == "ranking1.png") {
                WriteAll(caseHome + "/save/ranking0.dat", rec);
                WriteAll(caseHome + "/save/ranking1.dat", rec);
            }
            form.make(path, kind.cap);
            testing::internal::CaptureStderr();
            // A reader stuck on the FIFO is freed by opening its other end.
            auto done = std::async(std::launch::async, kind.load);
            // The load runs on a second thread, so a blocked reader becomes a failed check after
            // five seconds instead of a hanging test.
            bool blocked = done.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
            // Opening the write end lets the waiting reader's open return, and closing it at once
            // gives that reader an end of file.
            if (blocked) ::close(::open(path.c_str(), O_WRONLY));
            // Has to come after the release above, since it waits for the loader. It also must
            // come before the capture ends, so that all of the loader's messages are in it.
            done.get();
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_FALSE(blocked);
            EXPECT_EQ(kind.loaded(), form.loaded);
            if (form.loaded) {
                // A file exactly at its cap must load silently, not merely load.
                EXPECT_EQ(err, "");
            } else {
                EXPECT_NE(err.find(path), std::string::npos) << err;
            }
        }
    }
}

// Each write goes through its own temporary file: nothing that sits at a
// fixed temporary name can spoil or redirect it.
TEST_F(GameTest, WritesUseAFreshTemporaryFile) {
    std::filesystem::create_directories(home + "/save");
    WriteAll(home + "/victim", "victim");
    // A write that opened this name would follow the link and overwrite the victim file. The
    // folder planted below would make such an open fail for begin.dat.
    std::filesystem::create_symlink(home + "/victim", SavePath(".system.dat.tmp"));
    std::filesystem::create_directories(SavePath(".begin.dat.tmp"));
    ASSERT_TRUE(savefiles::WriteAtomic("save/system.dat", "settings"));
    ASSERT_TRUE(savefiles::WriteAtomic("save/begin.dat", "flags"));
    EXPECT_EQ(ReadAll(home + "/victim"), "victim");
    EXPECT_EQ(ReadAll(SavePath("system.dat")), "settings");
    EXPECT_EQ(ReadAll(SavePath("begin.dat")), "flags");
    // symlink_status does not follow links, so this would fail if the planted link itself had been
    // renamed into place.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(SavePath("system.dat"))));

    // Two writers of one file (two copies of the game) never publish a torn file.
    std::string a(60000, 'a'), b(90000, 'b');
    // The two contents differ in both letter and length, so a mixture, a cut-off file or an empty
    // one matches neither.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it runs none of the test's clean-up and does not go on
    // with the remaining tests.
    if (child == 0) {
        for (int i = 0; i < 150; ++i) savefiles::WriteAtomic("save/system.dat", a);
        ::_exit(0);
    }
    int torn = 0;
    for (int i = 0; i < 150; ++i) {
        savefiles::WriteAtomic("save/system.dat", b);
        // Read after each of the parent's writes while the child may be replacing the same file;
        // either content is right, since the order is open.
        std::string got = ReadAll(SavePath("system.dat"));
        torn += got != a && got != b;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(torn, 0);
    // Both writers have finished by now, so a temporary file of their own would be a leftover. The
    // two .tmp names allowed are the ones planted at the top.
    for (const auto& e : std::filesystem::directory_iterator(home + "/save")) {
        std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "system.dat" || name == "begin.dat" || name == ".system.dat.tmp" ||
                    name == ".begin.dat.tmp")
            << name;
    }
}

TEST_F(GameTest, StaleTemporariesAreRemovedAtStart) {
    std::filesystem::create_directories(home + "/save");
    auto make = [&](const std::string& name, bool old) {
        WriteAll(SavePath(name), "x");
        if (old) {
            // The first entry leaves the access time alone, and the second sets the modification
            // time back by 3600 seconds, one hour.
            struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
            ::utimensat(AT_FDCWD, SavePath(name).c_str(), times, 0);
        }
    };
    make(".system.dat.Ab12Cd.tmp", true);  // left by a killed write
    make(".ranking3.png.x9Y8z7.tmp", true);
    make(".begin.dat.tmp", true);            // the older fixed name
    make(".gallery.sav.Qw3Er4.tmp", false);  // may be another copy's write under way
    // These are old but must stay: system.dat is not a temporary, and notes.tmp lacks the leading
    // dot. The folder below has a fitting name but is not a file.
    make("system.dat", true);
    make("notes.tmp", true);
    std::filesystem::create_directories(SavePath(".folder.tmp"));
    EXPECT_EQ(savefiles::RemoveStaleTemporaries(), 3);
    EXPECT_EQ(Names(Snapshot(home + "/save")),
              (std::vector<std::string>{".folder.tmp", ".gallery.sav.Qw3Er4.tmp", "notes.tmp", "system.dat"}));
    std::filesystem::remove_all(home + "/save");
    // With no save folder at all there is nothing to remove, and the count is 0.
    EXPECT_EQ(savefiles::RemoveStaleTemporaries(), 0);
}

// HIRYO_HOME, else an absolute XDG_DATA_HOME, else the home folder: HOME,
// else the password database's.
TEST_F(GameTest, UserDataFolder) {
    EnvGuard guard({"HIRYO_HOME", "XDG_DATA_HOME", "HOME"});
    struct passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    const std::string passwdHome = std::string(pw->pw_dir) + "/.local/share/hiryo";
    struct Case {
        // nullptr leaves the variable unset and "" sets it empty; the cases expect both to be
        // passed over in the same way.
        const char *hiryo, *xdg, *homeDir;
        std::string expected;
    };
    // HIRYO_HOME is used as it stands, XDG_DATA_HOME gets /hiryo added, and a home folder gets
    // /.local/share/hiryo. A relative XDG_DATA_HOME is skipped, so relative/data with HOME at /h
    // gives /h/.local/share/hiryo.
    const std::vector<Case> cases = {
        {nullptr, nullptr, nullptr, passwdHome},
        {nullptr, "relative/data", nullptr, passwdHome},
        {nullptr, "relative/data", "/h", "/h/.local/share/hiryo"},
        {nullptr, "", "/h", "/h/.local/share/hiryo"},
        {nullptr, "/data", "/h", "/data/hiryo"},
        {nullptr, nullptr, "", passwdHome},
        {"/game", "/data", "/h", "/game"},
        {"", "/data", "/h", "/data/hiryo"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.expected);
        EnvGuard::Set("HIRYO_HOME", tc.hiryo);
        EnvGuard::Set("XDG_DATA_HOME", tc.xdg);
        EnvGuard::Set("HOME", tc.homeDir);
        EXPECT_EQ(savefiles::UserDataDir(), tc.expected);
        EXPECT_EQ(savefiles::FullPath("save/system.dat"), tc.expected + "/save/system.dat");
    }
}

// A failed save says on one line what failed, for which file and why.
TEST_F(GameTest, FailedSaveSaysWhatWhichFileAndWhy) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string file;
        int err;
    };
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // The order matters: each arrange step first clears the obstacle of the case before it, so
    // that only its own cause of failure remains.
    const std::vector<Case> cases = {
        {"no folder can be made", [&] { WriteAll(home + "/save", "a file"); }, home + "/save/system.dat", ENOTDIR},
        {"a folder holds the name",
         [&] {
             std::filesystem::remove(home + "/save");
             // Creating x inside turns system.dat into a folder, and a file cannot be renamed over
             // a folder.
             std::filesystem::create_directories(SavePath("system.dat/x"));
         },
         SavePath("system.dat"), EISDIR},
        {"the disk is full",
         [&] {
             std::filesystem::remove_all(SavePath("system.dat"));
             // Starting from the old limits keeps the hard limit as it was, so the soft one can be
             // raised again afterwards.
             struct rlimit small = old;
             small.rlim_cur = 1000;  // room for the message, not for the file
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         SavePath("system.dat"), EFBIG},
    };
    // Going past the file size limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write fails with EFBIG instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        tc.arrange();
        testing::internal::CaptureStderr();
        // 3120 bytes are well over the limit of 1000 used in the last case, so the write cannot
        // complete.
        bool ok = savefiles::WriteAtomic("save/system.dat", std::string(3120, 'x'));
        std::string err = testing::internal::GetCapturedStderr();
        ::setrlimit(RLIMIT_FSIZE, &old);
        // The limit is already lifted here, so reporting a failed check to a file is not cut short
        // by it.
        EXPECT_FALSE(ok);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(tc.file), std::string::npos) << err;
        // Compared with the system's own text for the error code, so the check does not depend on
        // its exact wording.
        EXPECT_NE(err.find(std::strerror(tc.err)), std::string::npos) << err;
    }
    std::signal(SIGXFSZ, oldHandler);
}
