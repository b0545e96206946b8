// hiryo: 緋陵の塔 on SDL2.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "game/Startup.h"
#include "platform/Kit.h"
#include "platform/SdlKit.h"

int main() {
    auto started = std::chrono::steady_clock::now();
    SetKit(std::make_unique<SdlKit>());
    // Smoke runs: end after this many frames and report what was presented.
    RunOptions options;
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
