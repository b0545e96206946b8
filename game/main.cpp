// hiryo: 緋陵の塔 on SDL2.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <string>

#include "game/Startup.h"
#include "game/TestTower.h"
#include "platform/Kit.h"
#include "platform/SdlKit.h"

namespace {
void Usage() {
    std::fprintf(stderr,
                 "usage: hiryo [--test-tower [--enemy KIND:FLOOR]... [--magic NAME]... [--hp N]]\n"
                 "  --test-tower        start on the developers' test tower (20 floors, ruz on floor 3)\n"
                 "  --enemy KIND:FLOOR  put an enemy kind (Zako, FireGod, LastKeeper, ...) on a floor\n"
                 "  --magic NAME        put a magic (Fire, HyperLeaf, Blow, ...) in her pool\n"
                 "  --hp N              her maximum hit points (1..100)\n"
                 "environment: HIRYO_SEED=N seeds the random generator (a run replays exactly),\n"
                 "             HIRYO_FRAME_LIMIT=N ends after N frames\n");
}
}  // namespace

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    SetKit(std::make_unique<SdlKit>());
    // Smoke runs: end after this many frames and report what was presented.
    RunOptions options;
    bool testTower = false;
    TestTowerLayout layout;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--test-tower") {
            testTower = true;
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
    if (testTower) options.onStarted = [layout] { AddTestTower(layout); };
    if (const char* seed = std::getenv("HIRYO_SEED")) kit().SeedRandom(static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)));
    if (const char* limit = std::getenv("HIRYO_FRAME_LIMIT")) options.frameLimit = std::atol(limit);
    double firstFrameMs = -1;
    options.onFirstFrame = [&] {
        firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    };
    int code = GameMain(options);
    if (options.frameLimit > 0)
        std::printf("hiryo: presented %ld frames, first after %.1f ms\n", kit().PresentedFrames(), firstFrameMs);
    std::fflush(stdout);
    return code;
}
