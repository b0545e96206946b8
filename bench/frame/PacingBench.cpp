// pacing_bench: how evenly the frames are shown. In one run it plays a busy
// climb (the automatic player, on the real kit) and a bare loop that draws
// one image and presents it at 60 Hz on the same kit, and prints each one's
// median and 99th percentile interval between presents and the ratio of the
// two 99th percentiles. SDL's drivers come from the environment (the dummy
// ones when unset).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/Climber.h"
#include "game/Startup.h"
#include "kernel/TaskList.h"
#include "platform/DataFiles.h"
#include "platform/SdlKit.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double median, p99;
};

Figures Intervals(const std::vector<Clock::time_point>& at) {
    std::vector<double> d;
    for (size_t i = 1; i < at.size(); ++i)
        d.push_back(std::chrono::duration<double, std::milli>(at[i] - at[i - 1]).count());
    std::sort(d.begin(), d.end());
    if (d.empty()) return {0, 0};
    auto q = [&](double f) {
        return d[std::min(d.size() - 1, static_cast<size_t>(f * static_cast<double>(d.size())))];
    };
    return {q(0.5), q(0.99)};
}

// The game: a seeded automatic climb through the whole frame loop; a
// present ends each loop pass, so the passes' starts are the presents' times.
std::vector<Clock::time_point> Game(int frames) {
    std::vector<Clock::time_point> at;
    ClimbDriver driver(1L << 40);
    RunOptions options;
    options.onStarted = [&] { StartDrivenClimb(driver, 3); };
    options.onFrame = [&](long frame) {
        if (frame > 60) at.push_back(Clock::now());  // past the start-up
        driver.OnFrame();
        return static_cast<long>(at.size()) < frames;
    };
    GameMain(options);
    return at;
}

// The floor: one image drawn and presented on a steady 60 Hz schedule.
std::vector<Clock::time_point> Bare(int frames) {
    std::vector<Clock::time_point> at;
    if (!kit().Init(KitConfig{})) return at;
    const int image = kit().Images().Load("data/image/Logo.png");
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames + 60; ++i) {
        kit().Input().ProcessMessages();
        kit().Screen().Clear();
        kit().Images().Draw(image, 100, 100);
        std::this_thread::sleep_until(start + std::chrono::microseconds(1000000LL * (i + 1) / 60));
        kit().Screen().Present();
        if (i >= 60) at.push_back(Clock::now());
    }
    kit().Shutdown();
    return at;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 900;
    if (frames < 60) frames = 60;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    char home[] = "/tmp/hiryo-pacing-bench.XXXXXX";
    if (!mkdtemp(home)) return 1;
    setenv("HIRYO_HOME", home, 1);
    SetKit(std::make_unique<SdlKit>());
    datafiles::SetRoots(datafiles::DefaultRoots());

    Figures game = Intervals(Game(frames));
    Figures bare = Intervals(Bare(frames));
    std::printf("pacing_bench: %d presents each, video driver %s\n", frames, std::getenv("SDL_VIDEODRIVER"));
    std::printf("  game (busy climb): median %.2f ms, p99 %.2f ms\n", game.median, game.p99);
    std::printf("  bare 60 Hz loop  : median %.2f ms, p99 %.2f ms\n", bare.median, bare.p99);
    std::printf("  ratio of p99 (game / bare): %.3f\n", bare.p99 > 0 ? game.p99 / bare.p99 : 0.0);
    std::string cleanup = std::string("rm -rf ") + home;
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
