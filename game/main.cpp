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

#include "game/Startup.h"
#include "game/TestTower.h"
#include "kernel/Mouse.h"
#include "kernel/TaskList.h"
#include "platform/Kit.h"
#include "platform/SdlKit.h"
#include "screens/Title.h"

namespace {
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
}  // namespace

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    SetKit(std::make_unique<SdlKit>());
    // Smoke runs: end after this many frames and report what was presented.
    RunOptions options;
    bool testTower = false, autoplay = false, resume = false;
    int stopAt = 0, suspendAt = 0;
    std::string shotScene, shotFile;
    TestTowerLayout layout;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--test-tower") {
            testTower = true;
        } else if (arg == "--autoplay") {
            autoplay = true;
        } else if (arg == "--resume") {
            resume = true;
        } else if (arg == "--shot" && i + 2 < argc &&
                   (std::string(argv[i + 1]) == "title" || std::string(argv[i + 1]) == "busy")) {
            shotScene = argv[++i];
            shotFile = argv[++i];
        } else if (arg == "--stop-at" && i + 1 < argc) {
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
    if ((resume || suspendAt > 0) && !autoplay) {
        std::fprintf(stderr, "hiryo: --resume and --suspend-at go with --autoplay\n");
        return 2;
    }
    if (!shotScene.empty() && (autoplay || testTower)) {
        std::fprintf(stderr, "hiryo: --shot goes alone\n");
        return 2;
    }
    if (testTower && autoplay) {
        std::fprintf(stderr, "hiryo: --autoplay plays the main tower, not the test tower\n");
        return 2;
    }
    uint32_t seed = 0;
    if (const char* s = std::getenv("HIRYO_SEED")) {
        seed = static_cast<uint32_t>(std::strtoul(s, nullptr, 10));
        kit().Random().Seed(seed);
    }
    if (testTower) options.onStarted = [layout] { AddTestTower(layout); };
    ClimbDriver driver(std::numeric_limits<long>::max(), stopAt);  // no frame budget
    driver.suspendAtFloor = suspendAt;
    if (autoplay) options.onStarted = [&driver, seed, resume] { StartDrivenClimb(driver, seed, resume); };
    // Frame intervals (wall clock) and memory, for measurements.
    bool stats = std::getenv("HIRYO_FRAME_STATS") != nullptr;
    std::vector<double> intervals;
    auto last = std::chrono::steady_clock::now();
    long titleRss = 0;
    int reportFloor = 0;
    if (autoplay || stats)
        options.onFrame = [&](long frame) {
            auto now = std::chrono::steady_clock::now();
            if (frame > 0) intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            if (frame == 1) titleRss = ResidentKiB();
            if (!autoplay) return true;
            bool going = driver.OnFrame();
            if (stats && driver.result.floor >= reportFloor + 10) {
                reportFloor = driver.result.floor / 10 * 10;
                std::printf("hiryo: floor %d after %ld frames, rss %ld KiB\n", driver.result.floor, frame,
                            ResidentKiB());
            }
            return going;
        };
    bool shotSaved = false;
    if (!shotScene.empty()) {
        // The busy scene with the pointer resting on the first magic button,
        // after 90 frames; the title's menu after 60.
        const bool busy = shotScene == "busy";
        options.onStarted = [busy] {
            MainTaskList().RemoveTask(MainTaskList().FindTask("FPS"));
            if (!busy) {
                MainTaskList().RemoveTask(FindTitle());
                OpenScreen({ScreenId::TitleMenu});
                return;
            }
            SetUpBusyScene();
            Mouse().source = [] { return MouseState{266, 30, false, false}; };
        };
        options.onFrame = [&, busy](long frame) {
            if (frame < (busy ? 90 : 60)) return true;
            shotSaved = kit().Screen().SaveScreenshot(0, 0, 960, 540, shotFile);
            if (!shotSaved) std::fprintf(stderr, "hiryo: could not save the shot %s\n", shotFile.c_str());
            return false;
        };
    }
    if (const char* limit = std::getenv("HIRYO_FRAME_LIMIT")) options.frameLimit = std::atol(limit);
    double firstFrameMs = -1;
    options.onFirstFrame = [&] {
        firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    };
    int code = GameMain(options);
    if (options.frameLimit > 0)
        std::printf("hiryo: presented %ld frames, first after %.1f ms\n", kit().Screen().PresentedFrames(),
                    firstFrameMs);
    const int quitSignal = kit().Input().QuitSignal();
    if (autoplay) {
        const ClimbResult& r = driver.result;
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
    if (stats && !intervals.empty()) {
        std::vector<double> sorted = intervals;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&](double q) {
            return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())))];
        };
        std::printf(
            "hiryo: %zu frame intervals: median %.2f ms, p99 %.2f ms, max %.2f ms; rss at frame 1 %ld KiB, at the end "
            "%ld KiB\n",
            sorted.size(), at(0.5), at(0.99), sorted.back(), titleRss, ResidentKiB());
    }
    std::fflush(stdout);
    if (!shotScene.empty() && !shotSaved) return 1;
    if (autoplay && driver.result.suspendRefused && code == 0) return 1;
    // Ended by a signal as by a closed window, with the status a signal gives.
    return code == 0 && quitSignal ? 128 + quitSignal : code;
}
