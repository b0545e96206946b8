// The save files survive a kill at any moment: the writer program writes
// them in a loop with the game's code and is killed with SIGKILL; every file
// must then be its old or its new whole version and load, and the next start
// must leave no temporary file behind. Also the folder syncs, the modes of
// written files and the save folder's lock between two copies of the game.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Fixture.h"
#include "battle/Status.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "kernel/Font.h"
#include "persistence/Gallery.h"
#include "persistence/Ranking.h"
#include "persistence/Save.h"
#include "persistence/TokenStore.h"
#include "platform/SaveFiles.h"
#include "screens/TowerInit.h"
#include "tools/crash/CrashRounds.h"

extern char** environ;

using crashrounds::Target;
using testing_support::ReadAll;
using testing_support::WriteAll;

// The folder calls the save code makes, in order, while a test records them:
// "mkdir P", "rename A B", "unlink P" (those that succeeded) and "fsync P".
namespace {
std::vector<std::string>* fileCalls = nullptr;

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

std::string FdPath(int fd) {
    char buf[4096];
    ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "?";
}

void Note(const std::string& call, int result) {
    if (fileCalls && result == 0) fileCalls->push_back(call);
}
}  // namespace

extern "C" int fsync(int fd) {
    static auto real = Next<int (*)(int)>("fsync");
    if (fileCalls) fileCalls->push_back("fsync " + FdPath(fd));
    return real(fd);
}

extern "C" int mkdir(const char* path, mode_t mode) noexcept {
    static auto real = Next<int (*)(const char*, mode_t)>("mkdir");
    int r = real(path, mode);
    Note(std::string("mkdir ") + path, r);
    return r;
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static auto real = Next<int (*)(const char*, const char*)>("rename");
    int r = real(from, to);
    Note(std::string("rename ") + from + " " + to, r);
    return r;
}

extern "C" int unlink(const char* path) noexcept {
    static auto real = Next<int (*)(const char*)>("unlink");
    int r = real(path);
    Note(std::string("unlink ") + path, r);
    return r;
}

namespace {

namespace fs = std::filesystem;

std::string Parent(const std::string& path) { return fs::weakly_canonical(fs::path(path).parent_path()).string(); }

// The temporaries of interrupted writes in a save folder.
std::vector<std::string> Temporaries(const std::string& saveDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(saveDir, ec)) {
        std::string name = e.path().filename().string();
        if (name.size() > 4 && name[0] == '.' && name.ends_with(".tmp")) names.push_back(name);
    }
    return names;
}

// The writer program started on the current $HIRYO_HOME; its lines come
// through a pipe, its orders ("FIRST": fork a writer) through another.
struct Writer {
    pid_t pid = -1;
    int out = -1, in = -1;
    std::string pending;

    Writer(Target target, const std::string& errFile = "") {
        int outPipe[2], inPipe[2];
        if (::pipe2(outPipe, O_CLOEXEC) != 0) return;
        if (::pipe2(inPipe, O_CLOEXEC) != 0) {
            ::close(outPipe[0]);
            ::close(outPipe[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
        if (!errFile.empty())
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
        char* argv[] = {const_cast<char*>(HIRYO_SAVE_WRITER), const_cast<char*>(crashrounds::Name(target)), nullptr};
        if (posix_spawn(&pid, HIRYO_SAVE_WRITER, &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(outPipe[1]);
        ::close(inPipe[0]);
        out = outPipe[0];
        in = inPipe[1];
    }
    ~Writer() {
        Kill();
        if (out >= 0) ::close(out);
        if (in >= 0) ::close(in);
    }
    bool Order(const std::string& line) {
        std::string text = line + "\n";
        return ::write(in, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // The next whole line, waiting at most ms; empty at the end or on time-out.
    std::string Line(int ms) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            if (size_t nl = pending.find('\n'); nl != std::string::npos) {
                std::string line = pending.substr(0, nl);
                pending.erase(0, nl + 1);
                return line;
            }
            int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
                    .count());
            struct pollfd p {
                out, POLLIN, 0
            };
            if (left <= 0 || ::poll(&p, 1, left) <= 0) return {};
            char buf[65536];
            ssize_t n = ::read(out, buf, sizeof buf);
            if (n <= 0) return {};
            pending.append(buf, static_cast<size_t>(n));
        }
    }
    // Kills the program (if still running) and returns its exit status.
    int Kill() {
        if (pid < 0) return 0;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
};

// What one "round R [digest]" line says.
struct Round {
    long round = 0;
    uint64_t digest = 0;
};

bool ParseRound(const std::string& line, Round& r) {
    unsigned long long digest = 0;
    int n = std::sscanf(line.c_str(), "round %ld %llu", &r.round, &digest);
    r.digest = digest;
    return n >= 1;
}

// A file's content as a digest; none when there is no file.
using Content = std::optional<uint64_t>;
using Files = std::map<std::string, Content>;

Content DigestOf(const std::string& path) {
    if (!fs::is_regular_file(path)) return std::nullopt;
    return crashrounds::Digest(ReadAll(path));
}

const char* FileOf(Target t) {
    switch (t) {
    case Target::kSystem: return "system.dat";
    case Target::kBegin: return "begin.dat";
    case Target::kGallery: return "gallery.sav";
    case Target::kToken: return "token.dat";
    case Target::kSuspend: return "save.dat";
    default: return "";
    }
}

std::string RankingName(int i, const char* ext) { return "ranking" + std::to_string(i) + ext; }

// The ranking files a list is saved as.
Files RankingFiles(const std::vector<RunRecord>& list) {
    Files files;
    for (int i = 0; i < 30; ++i) {
        const RunRecord* r = static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
        files[RankingName(i, ".dat")] = r ? Content(crashrounds::Digest(std::string(
                                                reinterpret_cast<const char*>(r->bytes.data()), r->bytes.size())))
                                          : std::nullopt;
        files[RankingName(i, ".png")] =
            r && !r->screenshotPng.empty() ? Content(crashrounds::Digest(r->screenshotPng)) : std::nullopt;
    }
    return files;
}

}  // namespace

class CrashSafeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A folder in memory when there is one: a kill test needs no disk, only short rounds.
        if (fs::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0) {
            fs::remove_all(home);
            home = "/dev/shm/hiryo-crash-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
            fs::remove_all(home);
            fs::create_directories(home);
            ::setenv("HIRYO_HOME", home.c_str(), 1);
        }
    }
    void TearDown() override {
        savefiles::UnlockSaveFolder();
        GameTest::TearDown();
    }
    // The next start of the game in this process; false when it failed.
    bool NextStart() {
        ResetGameState();
        if (!StartMainTaskList()) return false;
        DropTitle();
        return true;
    }
};

// Every save file's writes, killed 1000 times at random moments.
TEST_F(CrashSafeTest, KilledWritesLeaveWholeFilesAndTheNextStartCleansUp) {
    uint32_t seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (const char* s = std::getenv("HIRYO_SEED")) seed = static_cast<uint32_t>(std::strtoul(s, nullptr, 10));
    std::printf("CrashSafeTest seed: %u (HIRYO_SEED=%u repeats the kill moments)\n", seed, seed);
    kit().Random().Seed(seed);

    struct Case {
        Target target;
        int maxDelayUs;  // a kill comes up to this long after the first round began
    };
    const std::vector<Case> cases = {
        {Target::kSystem, 4000}, {Target::kBegin, 2000},    {Target::kGallery, 2000},
        {Target::kToken, 2000},  {Target::kRanking, 30000}, {Target::kSuspend, 8000},
    };
    struct State {
        std::string home;
        long next = 1;                   // the first round of the next writer
        Files before;                    // what was on disk when it started
        std::vector<RunRecord> ranking;  // the ranking it loaded
        int kills = 0, temporaries = 0, oldVersions = 0, newVersions = 0, lostRecords = 0, mixedSets = 0;
    };
    std::vector<State> states(cases.size());
    const std::string base = home;
    auto enter = [&](const State& st) { ::setenv("HIRYO_HOME", st.home.c_str(), 1); };
    auto files = [&](Target t, const std::string& save) {
        Files f;
        if (t == Target::kRanking) {
            for (const auto& [name, content] : RankingFiles({})) f[name] = DigestOf(save + name);
        } else {
            f[FileOf(t)] = DigestOf(save + FileOf(t));
        }
        return f;
    };
    std::vector<std::unique_ptr<Writer>> writers;
    for (size_t c = 0; c < cases.size(); ++c) {
        states[c].home = base + "/" + crashrounds::Name(cases[c].target);
        enter(states[c]);
        ASSERT_TRUE(NextStart());
        states[c].before = files(cases[c].target, states[c].home + "/save/");
        ResetGameState();
        savefiles::UnlockSaveFolder();
        writers.push_back(std::make_unique<Writer>(cases[c].target));
        ASSERT_GT(writers.back()->pid, 0) << "cannot start " << HIRYO_SAVE_WRITER;
        ASSERT_EQ(writers.back()->Line(60000), "ready") << crashrounds::Name(cases[c].target);
    }

    const int kKills = 1000;
    const auto started = std::chrono::steady_clock::now();
    for (int k = 0; k < kKills; ++k) {
        const size_t c = static_cast<size_t>(k) % cases.size();
        const Target target = cases[c].target;
        State& st = states[c];
        SCOPED_TRACE(std::string(crashrounds::Name(target)) + " kill " + std::to_string(k));
        enter(st);
        savefiles::UnlockSaveFolder();
        const std::string save = st.home + "/save/";

        // A writer starts, writes for a random while and is killed.
        std::map<long, uint64_t> digests;
        long last = 0;
        {
            Writer& w = *writers[c];
            ASSERT_TRUE(w.Order(std::to_string(st.next)));
            pid_t child = -1;
            int status = -1;
            auto take = [&](const std::string& line) {
                Round r;
                int pid = 0;
                if (ParseRound(line, r)) {
                    EXPECT_EQ(r.round, last ? last + 1 : st.next);
                    digests[r.round] = r.digest;
                    last = r.round;
                } else if (std::sscanf(line.c_str(), "pid %d", &pid) == 1) {
                    child = pid;
                } else if (std::sscanf(line.c_str(), "dead %d %d", &pid, &status) == 2) {
                    EXPECT_EQ(pid, child);
                } else {
                    ADD_FAILURE() << "the writer said \"" << line << "\"";
                    status = 0;
                }
            };
            while ((child < 0 || last == 0) && status < 0) take(w.Line(20000));
            ASSERT_GT(child, 0);
            ::usleep(static_cast<useconds_t>(kit().Random().Rand(cases[c].maxDelayUs)));
            ::kill(child, SIGKILL);
            while (status < 0) take(w.Line(20000));
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;
            ASSERT_GT(last, 0);
        }
        ++st.kills;

        // Round `last` was under way: each file is round last - 1's (or, in the
        // first round, what the writer found) or round last's.
        Files older = st.before, newer;
        if (target == Target::kRanking) {
            Ranking() = st.ranking;
            for (long r = st.next; r <= last; ++r) {
                if (r == last) older = RankingFiles(Ranking());
                InsertRecord(crashrounds::Record(r));
            }
            newer = RankingFiles(Ranking());
        } else {
            auto version = [&](long r) -> Content {
                switch (target) {
                case Target::kSystem: return crashrounds::Digest(crashrounds::SettingsBytes(r));
                case Target::kBegin: return crashrounds::Digest(crashrounds::BeginBytes(r));
                case Target::kGallery: return crashrounds::Digest(crashrounds::GalleryBytes(r));
                case Target::kToken: return crashrounds::Digest(crashrounds::TokenBytes(r));
                default: return digests.at(r);
                }
            };
            if (last > st.next) older[FileOf(target)] = version(last - 1);
            newer[FileOf(target)] = version(last);
        }
        const Files found = files(target, save);
        for (const auto& [name, content] : found) {
            bool isOld = content == older[name], isNew = content == newer[name];
            EXPECT_TRUE(isOld || isNew) << name << " is neither round " << last - 1 << "'s nor round " << last
                                        << "'s whole file";
            st.oldVersions += isOld && !isNew;
            st.newVersions += isNew && !isOld;
        }
        if (!Temporaries(save).empty()) ++st.temporaries;

        // The next start removes every temporary and reads what is there: the
        // start-up's clean-up and reading, and the main tower's resume for
        // the suspend file (the typeface, read anew by a whole start, is
        // not what is tested here and takes the most time).
        testing::internal::CaptureStderr();
        ResetGameState();
        EXPECT_TRUE(savefiles::LockSaveFolder());
        savefiles::RemoveStaleTemporaries();
        LoadSettings();
        LoadBeginFlags();
        TokenStore() = CTokenStore();
        EXPECT_EQ(Temporaries(save), std::vector<std::string>{});
        auto disk = [&](const char* name) { return ReadAll(save + name); };
        switch (target) {
        case Target::kSystem:
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(SaveRecord().settings.data()), CSave::kSettingsBytes),
                      disk("system.dat"));
            break;
        case Target::kBegin: {
            std::string loaded(4 * CSave::kBeginnerTowers, '\0');
            for (size_t i = 0; i < CSave::kBeginnerTowers; ++i)
                bytes::PutI32(reinterpret_cast<uint8_t*>(loaded.data() + 4 * i), SaveRecord().beginnerFlags[i]);
            EXPECT_EQ(loaded, disk("begin.dat"));
            break;
        }
        case Target::kGallery: {
            const bool there = found.at("gallery.sav").has_value();  // not before the first round ends
            EXPECT_EQ(Gallery().Load(), there);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(Gallery().record.data()), CGallery::kBytes),
                      there ? disk("gallery.sav") : std::string(CGallery::kBytes, '\0'));
            break;
        }
        case Target::kToken: {
            const std::string& t = TokenStore().accessToken;
            if (!found.at("token.dat")) {
                EXPECT_EQ(t, "NULL");
                break;
            }
            long r = t.rfind("token-", 0) == 0 ? std::atol(t.c_str() + 6) : -1;
            EXPECT_TRUE(r >= 1 && r <= last) << t;
            EXPECT_EQ(TokenStore().accessTokenSecret, crashrounds::AccessTokenSecret(r));
            EXPECT_EQ(crashrounds::TokenBytes(r), disk("token.dat"));
            break;
        }
        case Target::kRanking: {
            // The next start finishes or forgets the cut write as a whole: the
            // files are the last round's set or the killed round's, never a
            // mix (a record beside another's screenshot); loaded as on disk,
            // and no record that the killed round would have kept is lost.
            const Files now = files(target, save);
            EXPECT_TRUE(now == older || now == newer)
                << "the ranking files mix round " << last - 1 << "'s and round " << last << "'s";
            st.mixedSets += found != older && found != newer;
            EXPECT_EQ(RankingFiles(Ranking()), now);
            std::set<long> loaded;
            for (const RunRecord& r : Ranking()) loaded.insert(crashrounds::RoundOf(r));
            std::vector<RunRecord> kept = st.ranking;
            Ranking().swap(kept);
            for (long r = st.next; r < last; ++r) InsertRecord(crashrounds::Record(r));
            Ranking().swap(kept);
            for (size_t i = 0; i < kept.size() && i < 29; ++i)
                if (!loaded.count(crashrounds::RoundOf(kept[i]))) ++st.lostRecords;
            st.ranking = Ranking();
            break;
        }
        case Target::kSuspend: {
            // The resume reads it the game's way and deletes it.
            if (!found.at("save.dat")) break;
            MainTaskList().RegisterObject("defaultfont", new CFont());
            MainTaskList().AddTask(new CTowerInit(100, true), 4, "towerOn", true);
            for (int f = 0; f < 10 && MainTaskList().FindTask("読み込み"); ++f) Frame();
            CUnitBase* player = nullptr;
            for (CUnitBase* u : Units())
                if (u->status && u->status->kindName == "Player") player = u;
            ASSERT_NE(player, nullptr) << testing::internal::GetCapturedStderr();
            const bool isNew = found.at("save.dat") == newer.at("save.dat");
            EXPECT_EQ(player->status->hp, crashrounds::SuspendHp(isNew ? last : last - 1));
            EXPECT_FALSE(fs::exists(save + "save.dat"));
            break;
        }
        case Target::kIdle: break;
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "") << "the next start complained";
        ResetGameState();
        savefiles::UnlockSaveFolder();
        st.before = files(target, save);
        st.next = last + 1;
        if (HasFailure()) break;  // one kill's failures say enough
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    int kills = 0;
    for (size_t c = 0; c < cases.size(); ++c) {
        const State& st = states[c];
        std::printf(
            "%-8s %4d kills, %5ld rounds, %4d left a temporary, files found old %d / new %d, %d sets cut between "
            "replacements, records lost %d\n",
            crashrounds::Name(cases[c].target), st.kills, st.next - 1, st.temporaries, st.oldVersions, st.newVersions,
            st.mixedSets, st.lostRecords);
        kills += st.kills;
        // The kills must land inside writes, or they prove nothing.
        EXPECT_GT(st.temporaries, 0) << crashrounds::Name(cases[c].target);
        EXPECT_EQ(st.lostRecords, 0) << crashrounds::Name(cases[c].target);
    }
    std::printf("%d kills in %.1f s\n", kills, seconds);
    EXPECT_EQ(kills, kKills);
}

// A second copy of the game: the one that holds the save folder's lock takes
// every temporary for stale; the other keeps those younger than a minute
// (another copy's writes may be under way) and says so.
TEST_F(CrashSafeTest, TheLockKeepsAnotherCopysTemporaries) {
    const std::string save = home + "/save/";
    fs::create_directories(save);
    auto plant = [&] {
        WriteAll(save + ".system.dat.Young1.tmp", "x");
        WriteAll(save + ".begin.dat.Old123.tmp", "x");
        struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
        ::utimensat(AT_FDCWD, (save + ".begin.dat.Old123.tmp").c_str(), times, 0);
    };
    struct Case {
        const char* name;
        bool otherHoldsIt;  // a writer started first and holds the lock
    };
    for (const Case& tc : {Case{"another copy runs", true}, Case{"this copy runs", false}}) {
        SCOPED_TRACE(tc.name);
        savefiles::UnlockSaveFolder();
        plant();
        std::optional<Writer> other;
        const std::string otherErr = home + "/writer.err";
        if (tc.otherHoldsIt) {
            // It takes the lock at its start and removes both (it is alone).
            other.emplace(Target::kIdle, otherErr);
            ASSERT_EQ(other->Line(20000), "ready");
            EXPECT_EQ(Temporaries(save), std::vector<std::string>{});
            plant();
            testing::internal::CaptureStderr();
            EXPECT_FALSE(savefiles::LockSaveFolder());
            EXPECT_EQ(savefiles::RemoveStaleTemporaries(), 1);
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(Temporaries(save), std::vector<std::string>{".system.dat.Young1.tmp"});
            EXPECT_NE(err.find("another copy of the game"), std::string::npos) << err;
            EXPECT_NE(err.find(save + ".lock"), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            // Once it is gone the lock is free, and the young one is stale too.
            other->Kill();
            EXPECT_TRUE(savefiles::LockSaveFolder());
            EXPECT_EQ(savefiles::RemoveStaleTemporaries(), 1);
            EXPECT_EQ(Temporaries(save), std::vector<std::string>{});
        } else {
            // This copy holds it: the writer's start keeps the young one and says why.
            EXPECT_TRUE(savefiles::LockSaveFolder());
            EXPECT_TRUE(savefiles::LockSaveFolder());  // held already: still true
            other.emplace(Target::kIdle, otherErr);
            ASSERT_EQ(other->Line(20000), "ready");
            other->Kill();
            std::string err = ReadAll(otherErr);
            EXPECT_EQ(Temporaries(save), std::vector<std::string>{".system.dat.Young1.tmp"});
            EXPECT_NE(err.find("another copy of the game"), std::string::npos) << err;
            EXPECT_EQ(savefiles::RemoveStaleTemporaries(), 1);
            EXPECT_EQ(Temporaries(save), std::vector<std::string>{});
        }
    }
    // A lock file deleted behind the game's back is made anew and taken again.
    fs::remove(save + ".lock");
    EXPECT_TRUE(savefiles::LockSaveFolder());
    EXPECT_TRUE(fs::is_regular_file(save + ".lock"));
    {
        Writer other(Target::kIdle, home + "/writer.err");
        ASSERT_EQ(other.Line(20000), "ready");
        EXPECT_NE(ReadAll(home + "/writer.err").find("another copy of the game"), std::string::npos);
    }
    // Something else at the lock's name: no lock, said on one line, the old rule.
    savefiles::UnlockSaveFolder();
    fs::remove(save + ".lock");
    fs::create_directories(save + ".lock");
    plant();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(savefiles::LockSaveFolder());
    EXPECT_EQ(savefiles::RemoveStaleTemporaries(), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot lock the save folder"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(Temporaries(save), std::vector<std::string>{".system.dat.Young1.tmp"});
}

// Every folder change a save makes (a folder made, a file renamed into place
// or removed) is followed by a sync of the folder that holds it.
TEST_F(CrashSafeTest, EveryFolderChangeIsSynced) {
    struct Case {
        const char* name;
        std::function<void()> act;
        size_t changes;  // folder changes it makes
    };
    const std::string deep = home + "/new/user";
    const std::vector<Case> cases = {
        {"the first save in a new user folder",
         [&] {
             ::setenv("HIRYO_HOME", deep.c_str(), 1);
             ASSERT_TRUE(savefiles::WriteAtomic("save/system.dat", "settings"));
         },
         4},
        {"a rewrite", [] { ASSERT_TRUE(savefiles::WriteAtomic("save/system.dat", "other settings")); }, 1},
        {"a removal", [] { ASSERT_TRUE(savefiles::Remove("save/system.dat")); }, 1},
        {"the ranking in one batch",
         [] {
             Ranking() = {crashrounds::Record(1), crashrounds::Record(2)};
             ASSERT_TRUE(SaveRanking());
             Ranking().clear();
         },
         6},  // two records' files, and the journal put in place and removed
        {"the lock in a new user folder",
         [&] {
             ::setenv("HIRYO_HOME", (home + "/another").c_str(), 1);
             ASSERT_TRUE(savefiles::LockSaveFolder());
         },
         2},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        std::vector<std::string> calls;
        fileCalls = &calls;
        tc.act();
        fileCalls = nullptr;
        size_t changes = 0;
        for (size_t i = 0; i < calls.size(); ++i) {
            std::string folder;
            if (calls[i].rfind("mkdir ", 0) == 0) folder = Parent(calls[i].substr(6));
            if (calls[i].rfind("unlink ", 0) == 0) folder = Parent(calls[i].substr(7));
            if (calls[i].rfind("rename ", 0) == 0) folder = Parent(calls[i].substr(calls[i].rfind(' ') + 1));
            if (folder.empty()) continue;
            ++changes;
            bool synced = false;
            for (size_t j = i + 1; j < calls.size() && !synced; ++j) synced = calls[j] == "fsync " + folder;
            EXPECT_TRUE(synced) << calls[i] << " without a later sync of " << folder;
        }
        EXPECT_EQ(changes, tc.changes);
    }
}

// A written file gets the mode asked for, narrowed by the user's umask and
// by a narrower mode the user gave the file it replaces; its owner always
// reads and writes it. An unchanged file is then not written again.
TEST_F(CrashSafeTest, WrittenFilesKeepTheUsersMode) {
    struct Case {
        mode_t umask;
        int existing;  // the mode of the file already there, -1 for none
        unsigned asked;
        mode_t expected;
    };
    const std::vector<Case> cases = {
        {022, -1, 0644, 0644},   {077, -1, 0644, 0600},   {027, -1, 0644, 0640},   {0, -1, 0644, 0644},
        {0277, -1, 0644, 0600},  {022, 0600, 0644, 0600}, {022, 0640, 0644, 0640}, {022, 0666, 0644, 0644},
        {022, 0644, 0600, 0600}, {077, 0644, 0600, 0600}, {022, 0400, 0644, 0600},
    };
    const mode_t oldMask = ::umask(022);
    int n = 0;
    for (const Case& tc : cases) {
        SCOPED_TRACE("umask " + std::to_string(tc.umask) + ", existing " + std::to_string(tc.existing) + ", asked " +
                     std::to_string(tc.asked));
        const std::string rel = "save/file" + std::to_string(n++) + ".dat";
        const std::string path = savefiles::FullPath(rel);
        if (tc.existing >= 0) {
            WriteAll(path, "old");
            ::chmod(path.c_str(), static_cast<mode_t>(tc.existing));
        }
        ::umask(tc.umask);
        EXPECT_TRUE(savefiles::WriteAtomic(rel, "new", tc.asked));
        struct stat st {
        }, again{};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, tc.expected);
        EXPECT_TRUE(savefiles::WriteAtomic(rel, "new", tc.asked));
        ASSERT_EQ(::stat(path.c_str(), &again), 0);
        EXPECT_EQ(again.st_ino, st.st_ino) << "an unchanged file was written again";
        ::umask(022);
    }
    ::umask(oldMask);
}

// The next start trusts a journal only as far as it names a temporary of
// the save folder beside its own target there: what it names is put in
// place; anything else is a damaged file, said once, and touches nothing.
TEST_F(CrashSafeTest, TheNextStartFinishesOnlyWhatAJournalRightlyNames) {
    const std::string save = home + "/save/";
    auto step = [](char kind, const std::string& a, const std::string& b = "") {
        return std::string(1, kind) + a + '\0' + (b.empty() ? "" : b + '\0');
    };
    const std::string header = "hiryo write set 1\n";
    const std::string tmp = "save/.ranking0.dat.AbC123.tmp";
    struct Case {
        const char* what;
        std::string journal;
        bool done;  // the temporary replaces ranking0.dat and ranking1.dat is removed
    } cases[] = {
        {"a whole journal", header + step('R', tmp, "save/ranking0.dat") + step('D', "save/ranking1.dat"), true},
        {"another header", "hiryo write set 2\n" + step('R', tmp, "save/ranking0.dat"), false},
        {"a target outside the folder", header + step('R', tmp, "save/../ranking0.dat"), false},
        {"a removal outside the folder", header + step('D', "gallery/../../x"), false},
        {"a temporary of another file", header + step('R', tmp, "save/system.dat"), false},
        {"a name without its end", header + "Rsave/.ranking0.dat.AbC123.tmp", false},
        {"an unknown step", header + step('X', "save/ranking1.dat"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(save);
        fs::create_directories(save);
        WriteAll(save + "ranking0.dat", "old record");
        WriteAll(save + "ranking1.dat", "stale record");
        WriteAll(save + "system.dat", "settings");
        WriteAll(home + "/" + tmp, "new record");
        WriteAll(save + "writeset.journal", c.journal);
        ASSERT_TRUE(savefiles::LockSaveFolder());
        testing::internal::CaptureStderr();
        savefiles::RemoveStaleTemporaries();
        std::string err = testing::internal::GetCapturedStderr();
        savefiles::UnlockSaveFolder();
        EXPECT_EQ(ReadAll(save + "ranking0.dat"), c.done ? "new record" : "old record");
        EXPECT_EQ(fs::exists(save + "ranking1.dat"), !c.done);
        EXPECT_EQ(ReadAll(save + "system.dat"), "settings");
        EXPECT_EQ(Temporaries(save), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(save + "writeset.journal"));
        EXPECT_EQ(err, c.done ? ""
                              : "hiryo: ignoring the damaged file " + save +
                                    "writeset.journal: not a journal "
                                    "of this game's saves\n");
    }
}
