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
                 "usage: hiryo [--test-tower]\n"
                 "  --test-tower  start on the developers' test tower\n"
                 "environment: HIRYO_SEED=N seeds the random generator (a run replays exactly),\n"
                 "             HIRYO_FRAME_LIMIT=N ends after N frames\n");
}
}  // namespace

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    SetKit(std::make_unique<SdlKit>());
    // Smoke runs: end after this many frames and report what was presented.
    RunOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--test-tower") {
            options.onStarted = AddTestTower;
        } else {
            std::fprintf(stderr, "hiryo: unknown argument %s\n", arg.c_str());
            Usage();
            return 2;
        }
    }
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
