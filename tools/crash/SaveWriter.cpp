// hiryo_save_writer TARGET: the kill test's writer, on the NullKit in
// $HIRYO_HOME. For each line "FIRST" on its standard input it forks a writer
// that reads the save files the way the game does and writes one kind of
// them over and over with the game's own code, round after round from FIRST,
// until it is killed. It prints "pid P" for each writer and "dead P STATUS"
// once that has ended; the writer prints "round R" before it starts round
// R's write (with the digest of the bytes it is about to write where the
// test cannot work them out itself); see CrashRounds.h. Forking spares each
// writer the program's start, so that a kill takes milliseconds.
// TARGET "suspend" first starts like the game and sets up the test tower
// (the writers suspend that climb), then lets go of the save folder's lock:
// the writers stand for the game's runs, the server does not. TARGET "idle"
// starts like the game, keeps the lock, prints "ready" and waits to be killed.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "battle/Status.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "game/Startup.h"
#include "game/TestTower.h"
#include "kernel/TaskList.h"
#include "persistence/Gallery.h"
#include "persistence/Ranking.h"
#include "persistence/Save.h"
#include "persistence/TokenStore.h"
#include "platform/DataFiles.h"
#include "platform/NullKit.h"
#include "platform/SaveFiles.h"
#include "screens/Title.h"
#include "tools/crash/CrashRounds.h"

namespace {

using crashrounds::Target;

// A writer left behind by a test that died stops at once, or at its next line, or here.
constexpr long kMaxRounds = 1000000;

void Say(const std::string& line) {
    std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) std::_Exit(3);  // nobody listens any more
        done += static_cast<size_t>(n);
    }
}

bool Fail(const char* why) {
    std::fprintf(stderr, "hiryo_save_writer: %s\n", why);
    return false;
}

// The suspend as the pause bar writes it: the record collected, the file
// written, then the task "セーブ" that saves the settings and the file again.
void Suspend(CUnitBase* player, long r) {
    player->status->hp = crashrounds::SuspendHp(r);
    CSave& save = SaveRecord();
    save.Init();
    const std::string bytes = save.SuspendBytes();
    Say("round " + std::to_string(r) + " " + std::to_string(crashrounds::Digest(bytes)));
    if (!savefiles::WriteAtomic(CSave::kSuspendFile, bytes)) std::_Exit(4);
    MainTaskList().AddTask(&save, 5, "セーブ", false);
    MainTaskList().RunFrame();
}

// Reads what the game would have read of the target's files at its start.
void Reload(Target target) {
    switch (target) {
    case Target::kSystem:
    case Target::kSuspend: LoadSettings(); break;
    case Target::kBegin: LoadBeginFlags(); break;
    case Target::kGallery: Gallery().Load(); break;
    case Target::kToken: TokenStore().Load(); break;
    case Target::kRanking: LoadRanking(); break;
    case Target::kIdle: break;
    }
}

[[noreturn]] void Write(Target target, long first, CUnitBase* player) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Reload(target);
    for (long r = first; r < first + kMaxRounds; ++r) {
        if (target != Target::kSuspend) Say("round " + std::to_string(r));
        bool ok = true;
        switch (target) {
        case Target::kSystem:
            crashrounds::ApplySettings(SaveRecord(), r);
            ok = SaveSettings();
            break;
        case Target::kBegin:
            crashrounds::ApplyBeginFlags(SaveRecord(), r);
            ok = SaveBeginFlags();
            break;
        case Target::kGallery:
            crashrounds::ApplyGallery(Gallery(), r);
            ok = Gallery().Write();
            break;
        case Target::kToken:
            TokenStore().accessToken = crashrounds::AccessToken(r);
            TokenStore().accessTokenSecret = crashrounds::AccessTokenSecret(r);
            ok = TokenStore().Save();
            break;
        case Target::kRanking:
            // The registration: the record goes into the list, and the list is saved.
            InsertRecord(crashrounds::Record(r));
            ok = SaveRanking();
            break;
        case Target::kSuspend: Suspend(player, r); break;
        case Target::kIdle: break;
        }
        if (!ok) {
            Fail("a save failed (said above)");
            std::_Exit(4);
        }
    }
    std::_Exit(0);
}

bool Serve(Target target) {
    // The files' writes need no start-up (each writer reads its files itself),
    // and a small server forks fast; the suspend needs a climb.
    if (target == Target::kIdle || target == Target::kSuspend) {
        if (!StartMainTaskList()) return Fail("the start-up failed");
        MainTaskList().RemoveTask(FindTitle());
    }
    if (target == Target::kIdle) {
        Say("ready");
        for (;;) ::pause();
    }
    CUnitBase* player = nullptr;
    if (target == Target::kSuspend) {
        TestTowerLayout layout;
        layout.playerHp = crashrounds::kMaxHp;  // her hit points stay below it
        AddTestTower(layout);
        MainTaskList().RunFrame();
        player = UnitAt(CTestTowerInit::kPlayerFloor);
        if (!player || !player->status) return Fail("the test tower has no player");
    }
    savefiles::UnlockSaveFolder();
    Say("ready");
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        char* end = nullptr;
        long first = std::strtol(line, &end, 10);
        if (first < 1 || (*end && *end != '\n')) return Fail("expected a first round (1 or more) on each line");
        pid_t pid = ::fork();
        if (pid < 0) return Fail("cannot fork a writer");
        if (pid == 0) Write(target, first, player);
        Say("pid " + std::to_string(pid));
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        Say("dead " + std::to_string(pid) + " " + std::to_string(status));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Target target{};
    bool known = false;
    for (const auto& t : crashrounds::kTargets)
        if (argc == 2 && std::strcmp(argv[1], t.name) == 0) target = t.target, known = true;
    if (!known || !std::getenv("HIRYO_HOME")) {
        std::fprintf(stderr,
                     "usage: HIRYO_HOME=DIR hiryo_save_writer system|begin|gallery|token|ranking|suspend|idle\n"
                     "then one first round (1 or more) per line on standard input\n");
        return 2;
    }
    auto nullKit = std::make_unique<NullKit>();
    nullKit->Random().Seed(1);
    SetKit(std::move(nullKit));
    datafiles::SetRoots(datafiles::DefaultRoots());
    return Serve(target) ? 0 : 1;
}
