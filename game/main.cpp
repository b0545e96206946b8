// hiryo: 緋陵の塔 on SDL2.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/Climber.h"
#include "game/HandOver.h"
#include "game/PageLoop.h"
#include "game/Startup.h"
#include "game/TestTower.h"
#include "kernel/Mouse.h"
#include "kernel/TaskList.h"
#include "platform/Kit.h"
#include "platform/SdlKit.h"
#include "screens/Title.h"

namespace {
// Writes to stderr, which keeps stdout for the run's report. In main each call is followed by exit
// status 2, the status that also marks options that do not go together.
void Usage() {
    std::fprintf(stderr,
                 "usage: hiryo [--test-tower [--enemy KIND:FLOOR]... [--magic NAME]... [--hp N]]\n"
                 "       hiryo --autoplay [--resume] [--stop-at FLOOR | --suspend-at FLOOR]\n"
                 "       hiryo --shot title|busy FILE\n"
                 "  --test-tower        start on the developers' test tower (20 floors, ruz on floor 3)\n"
                 "  --enemy KIND:FLOOR  put an enemy kind (Zako, FireGod, LastKeeper, ...) on a floor\n"
                 "  --magic NAME        put a magic (Fire, HyperLeaf, Blow, ...) in her pool\n"
                 "  --hp N              her maximum hit points (1..100)\n"
                 "  --autoplay          a new climb of the main tower played by the balance runs' player\n"
                 "  --stop-at FLOOR     ends the automatic climb once she stands on that floor\n"
                 "  --suspend-at FLOOR  suspends it there from the pause bar\n"
                 "  --resume            the automatic player resumes the suspended climb, if any\n"
                 "  --shot title|busy FILE  saves the title or the busy battle scene as a PNG and ends\n"
                 "                      (for comparing builds; the frame-rate display is left out)\n"
                 "environment: HIRYO_SEED=N seeds the random generator (a run replays exactly),\n"
                 "             HIRYO_FRAME_LIMIT=N ends after N frames,\n"
                 "             HIRYO_FRAME_STATS=1 prints frame intervals and memory at the end\n");
}

// What one run of the program keeps for its frames and its report. In a
// page the browser calls the frames after main has returned, so it lives on.
struct Session {
    // Taken when the Session is constructed, the first thing main does, so the time to the first
    // frame also counts making the kit and reading the arguments.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    RunOptions options;
    bool autoplay = false, stats = false, shotSaved = false;
    std::string shotScene, shotFile;
    ClimbDriver driver;  // made once the arguments are read
    // Frame intervals (wall clock) and memory, for measurements.
    std::vector<double> intervals;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    long titleRss = 0;
    // The last multiple of ten floors already reported, so that a floor milestone is printed once.
    int reportFloor = 0;
    // Stays -1 when the session ends before a frame is presented.
    double firstFrameMs = -1;
};

// Says how the run went and gives the exit status.
int Finish(Session& s, int code) {
    const RunOptions& options = s.options;
    if (options.frameLimit > 0)
        std::printf("hiryo: presented %ld frames, first after %.1f ms\n", kit().Screen().PresentedFrames(),
                    s.firstFrameMs);
    const int quitSignal = kit().Input().QuitSignal();
    if (s.autoplay) {
        // Must come before the result is read below; the report and the exit status both use what
        // the driver holds after this call.
        s.driver.Ended();
        const ClimbResult& r = s.driver.result;
        // The first matching outcome wins, so the order matters: a cleared or lost climb is named
        // as such even if a signal or the frame limit ended the run afterwards. A suspension
        // counts only with code 0, because kExitWritesFailed means that a save file may not have
        // been written.
        std::string how = r.cleared   ? "cleared the tower"
                          : r.fell    ? "fell" + (r.killer.empty() ? "" : " (felled by " + r.killer + ")")
                          : r.stopped ? "stopped at the stop floor"
                          : r.suspended && code == 0 ? "suspended the climb"
                          : r.suspendRefused         ? "could not suspend the climb (it went on)"
                          : r.stuck                  ? "stuck: the frame budget ran out"
                          : quitSignal               ? "ended by signal " + std::to_string(quitSignal)
                          : options.frameLimit > 0 && r.frames >= options.frameLimit ? "ended at the frame limit"
                                                                                     : "ended: the window closed";
        std::printf("hiryo: autoplay %s on floor %d after %d turns, %ld frames\n", how.c_str(), r.floor, r.turns,
                    r.frames);
    }
    // Without intervals there is nothing to index: sorted.size() - 1 would wrap around and back()
    // would have no element.
    if (s.stats && !s.intervals.empty()) {
        std::vector<double> sorted = s.intervals;
        std::sort(sorted.begin(), sorted.end());
        // Takes the nearest stored sample without interpolating. With 10 intervals, at(0.5) reads
        // index 5, the sixth smallest, and at(0.99) reads index 9, the largest. The clamp keeps
        // the index inside the vector for a q of 1 too.
        auto at = [&](double q) {
            return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())))];
        };
        std::printf(
            "hiryo: %zu frame intervals: median %.2f ms, p99 %.2f ms, max %.2f ms; rss at frame 1 %ld KiB, at the end "
            "%ld KiB\n",
            sorted.size(), at(0.5), at(0.99), sorted.back(), s.titleRss, ResidentKiB());
    }
    std::fflush(stdout);
    // A requested shot that was not saved is a failure however the session ended, be it a failed
    // write, a closed window or a frame limit below the shot's frame. This goes first and replaces
    // any other code.
    if (!s.shotScene.empty() && !s.shotSaved) return 1;
    if (s.autoplay && s.driver.result.suspendRefused && code == 0) return 1;
    // Ended by a signal as by a closed window, with the status a signal gives.
    return code == 0 && quitSignal ? 128 + quitSignal : code;
}
}  // namespace

// Reads the arguments, rejects combinations that clash, then hangs the chosen mode on the
// callbacks of RunOptions: onStarted sets the scene up, onFrame drives or measures it and can end
// it, onFirstFrame takes the start-up time. GameMain or RunInPage then runs the session, and
// Finish turns its code into the report and the exit status.
int main(int argc, char** argv) {
    static Session s;  // captured by no lambda: it outlives them all
    // Has to precede each use of kit(), the first in main being the seeding below.
    SetKit(std::make_unique<SdlKit>());
    // Smoke runs: end after this many frames and report what was presented.
    RunOptions& options = s.options;
    bool testTower = false, resume = false;
    int stopAt = 0, suspendAt = 0;
    TestTowerLayout layout;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--test-tower") {
            testTower = true;
        } else if (arg == "--autoplay") {
            s.autoplay = true;
        } else if (arg == "--resume") {
            resume = true;
        } else if (arg == "--shot" && i + 2 < argc &&
                   (std::string(argv[i + 1]) == "title" || std::string(argv[i + 1]) == "busy")) {
            s.shotScene = argv[++i];
            s.shotFile = argv[++i];
        } else if (arg == "--stop-at" && i + 1 < argc) {
            // Text that is not a number gives 0, the same as leaving the option out.
            stopAt = std::atoi(argv[++i]);
        } else if (arg == "--suspend-at" && i + 1 < argc) {
            suspendAt = std::atoi(argv[++i]);
        } else if (arg == "--enemy" || arg == "--magic" || arg == "--hp") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "hiryo: %s needs a value\n", arg.c_str());
                Usage();
                return 2;
            }
            if (!ParseTestTowerArgument(arg, argv[++i], layout)) {
                Usage();
                return 2;
            }
        } else {
            std::fprintf(stderr, "hiryo: unknown argument %s\n", arg.c_str());
            Usage();
            return 2;
        }
    }
    // Checked after the loop, so the options may come in any order.
    if ((resume || suspendAt > 0) && !s.autoplay) {
        std::fprintf(stderr, "hiryo: --resume and --suspend-at go with --autoplay\n");
        return 2;
    }
    // With the next check this leaves at most one mode, so the assignments to options.onStarted
    // below never replace one another.
    if (!s.shotScene.empty() && (s.autoplay || testTower)) {
        std::fprintf(stderr, "hiryo: --shot goes alone\n");
        return 2;
    }
    if (testTower && s.autoplay) {
        std::fprintf(stderr, "hiryo: --autoplay plays the main tower, not the test tower\n");
        return 2;
    }
    uint32_t seed = 0;
    if (const char* env = std::getenv("HIRYO_SEED")) {
        seed = static_cast<uint32_t>(std::strtoul(env, nullptr, 10));
        // Done before the session starts, so that the draws made during start-up repeat as well.
        // The automatic climb is also handed the seed, 0 when the variable is unset.
        kit().Random().Seed(seed);
    }
    // The layout is captured by copy because it is a local of main, and in a page the callback can
    // run after main has returned.
    if (testTower) options.onStarted = [layout] { AddTestTower(layout); };
    // The assignment replaces the whole driver, so suspendAtFloor has to be set after it.
    s.driver = ClimbDriver(std::numeric_limits<long>::max(), stopAt);  // no frame budget
    s.driver.suspendAtFloor = suspendAt;
    if (s.autoplay) options.onStarted = [seed, resume] { StartDrivenClimb(s.driver, seed, resume); };
    s.stats = std::getenv("HIRYO_FRAME_STATS") != nullptr;
    if (s.autoplay || s.stats)
        options.onFrame = [](long frame) {
            auto now = std::chrono::steady_clock::now();
            // Frame 0 has no frame before it and only sets the starting point; otherwise the first
            // interval would hold the start-up time. Calls for frames 0, 1 and 2 thus give two
            // intervals.
            if (frame > 0) s.intervals.push_back(std::chrono::duration<double, std::milli>(now - s.last).count());
            s.last = now;
            // The callback runs before its frame, so at number 1 exactly one frame has been run.
            if (frame == 1) s.titleRss = ResidentKiB();
            if (!s.autoplay) return true;
            bool going = s.driver.OnFrame();
            if (s.stats && s.driver.result.floor >= s.reportFloor + 10) {
                // Rounded down so that the milestones stay on multiples of ten: first seen on
                // floor 12, it becomes 10 and the next line comes at floor 20 or above, not 22.
                s.reportFloor = s.driver.result.floor / 10 * 10;
                std::printf("hiryo: floor %d after %ld frames, rss %ld KiB\n", s.driver.result.floor, frame,
                            ResidentKiB());
            }
            return going;
        };
    if (!s.shotScene.empty()) {
        // The busy scene with the pointer resting on the first magic button,
        // after 90 frames; the title's menu after 60.
        const bool busy = s.shotScene == "busy";
        options.onStarted = [busy] {
            // A frame rate differs from run to run and would make two shots of the same scene
            // differ.
            MainTaskList().RemoveTask(MainTaskList().FindTask("FPS"));
            if (!busy) {
                // The title's task gives way to its menu, opened directly, and the return keeps
                // the busy scene from being built over it.
                MainTaskList().RemoveTask(FindTitle());
                OpenScreen({ScreenId::TitleMenu});
                return;
            }
            SetUpBusyScene();
            // Reports the same position at each call, so moving the real mouse cannot change the
            // picture.
            Mouse().source = [] { return MouseState{266, 30, false, false}; };
        };
        // Takes the place of the measuring callback when HIRYO_FRAME_STATS is set as well; no
        // intervals are then collected and Finish leaves that line out.
        options.onFrame = [busy](long frame) {
            // Numbers start at 0, so the call with 90 comes after frames 0 to 89 and saves what
            // they left on the screen. Returning false ends the session whether or not the save
            // worked; shotSaved carries the outcome to Finish.
            if (frame < (busy ? 90 : 60)) return true;
            s.shotSaved = kit().Screen().SaveScreenshot(0, 0, 960, 540, s.shotFile);
            if (!s.shotSaved) std::fprintf(stderr, "hiryo: could not save the shot %s\n", s.shotFile.c_str());
            return false;
        };
    }
    if (const char* limit = std::getenv("HIRYO_FRAME_LIMIT")) options.frameLimit = std::atol(limit);
    options.onFirstFrame = [] {
        s.firstFrameMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s.started).count();
    };
#ifdef __EMSCRIPTEN__
    // Finish is passed on as a callback because the session's code is not known yet when main
    // returns here.
    RunInPage(options, [](int code) { return Finish(s, code); });
    return 0;  // the page goes on calling the frames
#else
    return Finish(s, GameMain(options));
#endif
}
