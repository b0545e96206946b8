// Cost of the per-frame machinery on the headless kit.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "hiryo_build.h"
#include "kernel/Canvas.h"
#include "kernel/TaskList.h"
#include "platform/DataFiles.h"
#include "platform/NullKit.h"

namespace {

struct Idle : CGameObject {};
struct IdleDraw : CDraw {};

// One frame of the main task list with n tasks and n draw objects.
void BM_RunFrame(benchmark::State& state) {
    SetKit(std::make_unique<NullKit>());
    CTaskList& main = MainTaskList();
    int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        main.AddTask(new Idle(), i % 7, "task", true);
        Canvas().AddDraw(new IdleDraw(), i % 5, "draw", true);
    }
    for (auto _ : state) main.RunFrame();
    main.RemoveAll();
    Canvas().Finalize();
}
BENCHMARK(BM_RunFrame)->Arg(16)->Arg(64)->Arg(256);

// A data path looked up with the wrong case, as the game's own paths are.
void BM_CaseInsensitiveLookup(benchmark::State& state) {
    datafiles::SetRoots({HIRYO_SOURCE_DIR});
    for (auto _ : state) benchmark::DoNotOptimize(datafiles::Exists("data/image/window/window1.png"));
}
BENCHMARK(BM_CaseInsensitiveLookup);

}  // namespace

BENCHMARK_MAIN();
