/*
 * Checks how a task list orders, removes, adds, freezes and paces the tasks that make up a frame,
 * and how the canvas draws after them. Probes carry lambdas that append a name or tag to a local
 * vector, so the order of calls becomes a value to compare. The list-order tests build their own
 * CTaskList and call UpdateAll, while those on freezing, pacing and drawing go through
 * MainTaskList and RunFrame, which updates, draws and presents once. Time is simulated: a work
 * task advances the clock by hand, so sleeps and frame rates can be checked exactly.
 */
#include <algorithm>
#include <tuple>
#include <vector>

#include "Fixture.h"
#include "kernel/MainTaskHead.h"
#include "platform/NullScreen.h"

namespace {

// Adds a probe that logs its name on every Update.
Probe* AddLogger(CTaskList& list, int priority, const std::string& name, std::vector<std::string>& log) {
    auto* p = new Probe();
    // The name is copied into the lambda but the log is held by reference, so the log must outlive
    // every pass that can still run this probe.
    p->onUpdate = [&log, name] { log.push_back(name); };
    list.AddTask(p, priority, name, true);
    return p;
}

}  // namespace

TEST_F(GameTest, TasksRunByPriorityThenInsertionOrder) {
    CTaskList list;
    std::vector<std::string> log;
    AddLogger(list, 5, "first5", log);
    AddLogger(list, 0, "zero", log);
    AddLogger(list, 5, "second5", log);
    list.AddTask(nullptr, 1, "null", true);  // ignored
    list.UpdateAll();
    // Priority 0 runs first although it was added second, and the two tasks of priority 5 keep the
    // order in which they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "first5", "second5"}));
}

TEST_F(GameTest, RemovalDuringThePass) {
    CTaskList list;
    std::vector<std::string> log;
    int finalized = 0;
    // "a" removes itself; "b" removes "c" (the task after it).
    auto* a = new Probe();
    a->onUpdate = [&] {
        log.push_back("a");
        list.RemoveTask(a);
    };
    a->onFinalize = [&] { ++finalized; };
    list.AddTask(a, 0, "a", true);
    // Declared before b's lambda, which captures the variable itself; it is filled in below,
    // before the first pass reads it.
    Probe* c = nullptr;
    auto* b = new Probe();
    b->onUpdate = [&] {
        log.push_back("b");
        list.RemoveTask(c);
    };
    list.AddTask(b, 1, "b", true);
    c = AddLogger(list, 2, "c", log);
    AddLogger(list, 3, "d", log);

    list.UpdateAll();
    // "c" is taken out while the pass stands on "b", so the walk must go on to "d" without
    // visiting the removed task.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(finalized, 1);
    EXPECT_EQ(list.Names(), (std::list<std::string>{"b", "d"}));
    list.RemoveTask(nullptr);                               // ignored
    // This address holds a vector and not a game object, so the lookup may only compare pointers
    // and must not call through it.
    list.RemoveTask(reinterpret_cast<CGameObject*>(&log));  // absent: ignored
    EXPECT_EQ(list.Count(), 2u);
}

TEST_F(GameTest, TasksAddedDuringThePass) {
    CTaskList list;
    std::vector<std::string> log;
    int inits = 0;
    bool added = false;
    auto* adder = new Probe();
    adder->onUpdate = [&] {
        log.push_back("adder");
        // The adder stays in the list and runs again in the second pass; without this guard it
        // would add another pair there.
        if (added) return;
        added = true;
        for (auto [prio, name] : {std::pair{10, "later"}, std::pair{0, "earlier"}}) {
            auto* p = new Probe();
            p->onInit = [&] { ++inits; };
            // A structured binding can't be captured by a lambda before C++20, so the name goes
            // through an ordinary variable.
            std::string n = name;
            p->onUpdate = [&log, n] { log.push_back(n); };
            list.AddTask(p, prio, n, true);
        }
        EXPECT_EQ(inits, 2);  // Init runs at the moment of adding
    };
    list.AddTask(adder, 5, "adder", true);
    list.UpdateAll();
    // With the pass at priority 5, the task of priority 10 lies ahead and is reached at once,
    // while the one of priority 0 lies behind and waits for the next pass.
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "later"}));
    log.clear();
    list.UpdateAll();
    EXPECT_EQ(log, (std::vector<std::string>{"earlier", "adder", "later"}));
}

TEST_F(GameTest, FreezeUpdatesOnlyTheTimerWhileDrawingGoesOn) {
    CTaskList& main = MainTaskList();
    std::vector<std::string> log;
    int draws = 0;
    auto* d = new DrawProbe();
    d->onDraw = [&] { ++draws; };
    Canvas().AddDraw(d, 0, "counter", true);
    // The name matters here: the task called "Timer" is the one that still updates during a
    // freeze.
    AddLogger(main, 3, "Timer", log);
    auto* freezer = new Probe();
    bool once = false;
    freezer->onUpdate = [&] {
        log.push_back("freezer");
        if (!once) main.freezeFrames = 16;
        once = true;
    };
    main.AddTask(freezer, 4, "freezer", true);
    AddLogger(main, 5, "behind", log);

    main.RunFrame();
    // The freeze takes hold in mid-pass: "behind" is skipped and the timer gets one more update in
    // that same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"Timer", "freezer", "Timer"}));
    log.clear();
    for (int i = 0; i < 16; ++i) main.RunFrame();
    EXPECT_EQ(log, std::vector<std::string>(16, "Timer"));
    // One draw comes from the frame that set the freeze and 16 from the frozen ones, so drawing
    // never paused.
    EXPECT_EQ(draws, 17);
    log.clear();
    main.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"Timer", "freezer", "behind"}));
}

TEST_F(GameTest, FreezeWithoutTimerUpdatesNothingAndStopPassLastsOneFrame) {
    CTaskList& main = MainTaskList();
    std::vector<std::string> log;
    int frame = 0;
    auto* stopper = new Probe();
    stopper->onUpdate = [&] {
        log.push_back("stopper");
        if (frame == 0) main.stopPass = 1;
        if (frame == 2) main.freezeFrames = 2;
    };
    main.AddTask(stopper, 0, "stopper", true);
    AddLogger(main, 1, "behind", log);
    std::vector<std::vector<std::string>> frames;
    // The loop counts with the outer variable because the stopper's lambda reads it by reference
    // to choose what to do in each frame.
    for (frame = 0; frame < 5; ++frame) {
        log.clear();
        main.RunFrame();
        frames.push_back(log);
    }
    using V = std::vector<std::string>;
    // Frame 0 stops the pass before "behind", and frame 1 runs both again. Frame 2 sets a freeze
    // of 2, which cuts that pass short and leaves frames 3 and 4 empty, as no task is named
    // "Timer".
    EXPECT_EQ(frames, (std::vector<V>{V{"stopper"}, V{"stopper", "behind"}, V{"stopper"}, V{}, V{}}));
    EXPECT_EQ(main.stopPass, 0);
}

TEST_F(GameTest, NonPositiveFreezeCountsFreezeNothing) {
    // The last value is the smallest int, written as a subtraction because 2147483648 doesn't fit
    // an int literal.
    for (int count : {0, -1, -2147483647 - 1}) {
        CTaskList& main = MainTaskList();
        std::vector<std::string> log;
        AddLogger(main, 0, "a", log);
        AddLogger(main, 1, "b", log);
        main.freezeFrames = count;
        main.RunFrame();
        main.RunFrame();
        EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b"})) << count;
        EXPECT_EQ(main.freezeFrames, 0) << count;
        // The probes refer to this round's log, which dies with the loop body, so they have to
        // leave the list before the next round runs a frame.
        ResetGameState();
    }
}

TEST_F(GameTest, RegistryOwnsAndReplacesObjects) {
    CTaskList list;
    int deleted = 0;
    struct Counted : CGameObject {
        int* deleted;
        explicit Counted(int* d) : deleted(d) {}
        // Counting in the destructor shows that the registry really deletes what it was given, and
        // does so once per object.
        ~Counted() override { ++*deleted; }
    };
    auto* first = new Counted(&deleted);
    list.RegisterObject("tower", first);
    EXPECT_EQ(list.GetObject("tower"), first);
    EXPECT_EQ(list.GetObject("absent"), nullptr);
    list.UnregisterObject("tower");
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(list.GetObject("tower"), nullptr);
    list.UnregisterObject("absent");
    list.RegisterObject("tower", new Counted(&deleted));
    // Emptying the list also deletes objects that are still registered, which brings the count
    // from 1 to 2.
    list.RemoveAll();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(list.FindTask("anything"), nullptr);
}

TEST_F(GameTest, CanvasDrawsBackToFrontAndFindsTheFirstName) {
    std::vector<int> order;
    std::vector<DrawProbe*> probes;
    for (int prio : {3000, 1, 99999, 3000}) {
        auto* d = new DrawProbe();
        int tag = static_cast<int>(probes.size());
        d->onDraw = [&order, tag] { order.push_back(tag); };
        Canvas().AddDraw(d, prio, "same", true);
        probes.push_back(d);
    }
    Canvas().DrawAll();
    // Tags follow insertion, so priorities 3000, 1, 99999, 3000 are tags 0 to 3. Ascending
    // priority gives 1, 0, 3, 2, with the equal pair in insertion order.
    EXPECT_EQ(order, (std::vector<int>{1, 0, 3, 2}));
    // All four share a name; the search returns the first in drawing order, which is the second
    // one added.
    EXPECT_EQ(Canvas().FindDraw("same"), probes[1]);
    EXPECT_EQ(nullKit->Screen().PresentedFrames(), 1);

    // Removing itself from its own Draw: the next one is still drawn.
    order.clear();
    probes[1]->onDraw = [&] {
        order.push_back(1);
        Canvas().RemoveDraw(probes[1]);
    };
    Canvas().DrawAll();
    EXPECT_EQ(order, (std::vector<int>{1, 0, 3, 2}));
    EXPECT_EQ(Canvas().Count(), 3u);
}

TEST_F(GameTest, PacingHoldsSixtyFramesPerSecond) {
    CTaskList& main = MainTaskList();
    main.AddTask(new CMainTaskHead(), 0, "FPS", true);
    // Each frame's own work takes 10 ms on the manual clock.
    auto* work = new Probe();
    work->onUpdate = [&] { nullKit->clock += 10; };
    main.AddTask(work, 1, "work", true);
    std::vector<int> sleeps;
    for (int i = 0; i < 61; ++i) {
        // Cleared so that a frame that doesn't sleep records 0 instead of the previous frame's
        // value.
        nullKit->lastSleep = 0;
        main.RunFrame();
        sleeps.push_back(nullKit->lastSleep);
    }
    // A frame lasts 1000 / 60 = 16.67 ms; less 10 ms of work that leaves 6.67, so
    // whole-millisecond sleeps must mix 6 and 7.
    for (size_t i = 1; i < 60; ++i) EXPECT_TRUE(sleeps[i] == 6 || sleeps[i] == 7) << i << ": " << sleeps[i];
    auto* head = dynamic_cast<CMainTaskHead*>(main.FindTask("FPS"));
    ASSERT_NE(head, nullptr);
    EXPECT_NEAR(head->measuredFps, 60.0f, 1.0f);
}

namespace {
// A clock with microseconds, and a screen that notes when it presents.
struct FineClock : Clock {
    int64_t us = 0;
    int Now() override { return static_cast<int>(us / 1000); }
    void Sleep(int ms) override { us += int64_t{ms} * 1000; }
    int64_t NowMicros() override { return us; }
    // A negative wait counts as none, so a late frame can't turn the clock back.
    void SleepMicros(int64_t wait) override { us += std::max<int64_t>(wait, 0); }
    LocalDateTime LocalNow() override { return {}; }
};
struct TimedScreen : NullScreen {
    TimedScreen(NullKit& k, const FineClock& c) : NullScreen(k), clock(c) {}
    void Present() override {
        at.push_back(clock.us);
        NullScreen::Present();
    }
    const FineClock& clock;
    std::vector<int64_t> at;
};
}  // namespace

// However long each frame's work, the shown frames come 1/60 s apart to the
// microsecond: the wait comes after the work, on a schedule finer than a
// millisecond (whole milliseconds showed 16 and 17 ms frames, and each
// late by up to one more).
TEST_F(GameTest, ShownFramesComeEvenlyWhateverTheWork) {
    auto clock = std::make_unique<FineClock>();
    // Taken before the pointer is moved into the kit; the move hands over ownership but leaves the
    // object where it is, so the reference stays valid.
    FineClock& fine = *clock;
    nullKit->Use(std::move(clock));
    auto screen = std::make_unique<TimedScreen>(*nullKit, fine);
    TimedScreen& timed = *screen;
    nullKit->Use(std::move(screen));
    CTaskList& main = MainTaskList();
    main.AddTask(new CMainTaskHead(), 0, "FPS", true);
    // Each value is below the 16666 us of a frame, the largest leaving 166 us to wait, so no frame
    // has to miss its slot.
    const int64_t workUs[] = {400, 3300, 11700, 15900, 7250, 16500, 0, 9999};
    size_t frame = 0;
    auto* work = new Probe();
    work->onUpdate = [&] { fine.us += workUs[frame++ % std::size(workUs)]; };
    main.AddTask(work, 1, "work", true);
    for (int i = 0; i < 200; ++i) main.RunFrame();
    ASSERT_EQ(timed.at.size(), 200u);
    // Starts at 2, which leaves out the interval between the first two frames, before the schedule
    // has settled.
    for (size_t i = 2; i < timed.at.size(); ++i) {
        const int64_t interval = timed.at[i] - timed.at[i - 1];
        EXPECT_TRUE(interval == 16666 || interval == 16667) << "frame " << i << ": " << interval << " us";
    }
}

// The display counts the frames shown in each second of real time, however
// far behind the pacing falls (it showed 0.0 once frames took over 17.5 ms).
TEST_F(GameTest, TheFrameRateCountsFramesOverRealTime) {
    CTaskList& main = MainTaskList();
    main.AddTask(new CMainTaskHead(), 0, "FPS", true);
    auto* head = dynamic_cast<CMainTaskHead*>(main.FindTask("FPS"));
    ASSERT_NE(head, nullptr);
    int workMs = 0;
    auto* work = new Probe();
    work->onUpdate = [&] { nullKit->clock += workMs; };
    main.AddTask(work, 1, "work", true);
    for (int ms : {60, 20, 25, 10}) {
        SCOPED_TRACE(ms);
        workMs = ms;
        // Lets the figure measured at the previous speed drop out before this one is compared.
        for (int i = 0; i < 70; ++i) main.RunFrame();  // settled
        const int start = nullKit->clock;
        for (int i = 0; i < 130; ++i) main.RunFrame();
        // At 20 ms of work, for instance, 130 frames take 2600 ms, which is 50 frames a second; at
        // 10 ms the pacing holds it near 60.
        const float real = 130 * 1000.0f / static_cast<float>(nullKit->clock - start);
        EXPECT_NEAR(head->measuredFps, real, real * 0.05f);
        if (ms >= 20) {
            EXPECT_LT(real, 51.0f);  // slower than the pacing
        }
    }
}

TEST_F(GameTest, PacingRestartsAfterAPauseInsteadOfRushing) {
    CTaskList& main = MainTaskList();
    main.AddTask(new CMainTaskHead(), 0, "FPS", true);
    for (int i = 0; i < 30; ++i) main.RunFrame();
    // The window lost focus for a second and a half (half a window in).
    for (int pause : {1500, 40, 200}) {
        nullKit->clock += pause;
        int backToBack = 0, worst = 0;
        for (int i = 0; i < 120; ++i) {
            int slept = nullKit->sleptMs;
            main.RunFrame();
            // sleptMs is a running total, so an unchanged value means the frame didn't wait; the
            // longest run of such frames shows how hard the pacing tries to catch up.
            backToBack = nullKit->sleptMs == slept ? backToBack + 1 : 0;
            worst = std::max(worst, backToBack);
        }
        EXPECT_LE(worst, CMainTaskHead::kMaxLateFrames) << pause;
        // Afterwards the schedule holds 60 frames a second again.
        int before = nullKit->clock;
        for (int i = 0; i < 60; ++i) main.RunFrame();
        // Sixty frames should take 1000 ms, give or take about one frame.
        EXPECT_NEAR(nullKit->clock - before, 1000, 17) << pause;
    }
}

TEST_F(GameTest, TypedRegistryAndPerFrameDrawList) {
    CTaskList& main = MainTaskList();
    main.RegisterObject("probe", new Probe());
    EXPECT_NE(main.Get<Probe>("probe"), nullptr);
    EXPECT_EQ(main.Get<CTaskList>("probe"), nullptr);  // another type
    EXPECT_EQ(main.Get<Probe>("absent"), nullptr);

    int image = nullKit->Images().Load("data/image/Logo.png");
    std::vector<int> cells = nullKit->Images().LoadCells("data/image/Floor.png", 64, 32);
    ASSERT_GT(image, 0);
    ASSERT_GE(cells.size(), 2u);
    int frame = 0;
    auto* d = new DrawProbe();
    d->onDraw = [&] {
        if (frame == 0) {
            kit().Screen().SetBlend(BlendMode::Add, 128);
            kit().Images().Draw(image, 10, 20, true);
            // The blend mode stays set for later draws, so it is put back before the floor cell,
            // which is expected to be recorded without blending.
            kit().Screen().SetBlend(BlendMode::None, 255);
        }
        kit().Images().DrawRect(cells[1], 5, 6, 1, 2, 3, 4, false);
        kit().Fonts().Draw(0, 1, 2, "x", {});
    };
    Canvas().AddDraw(d, 0, "d", true);
    main.RunFrame();
    ASSERT_EQ(nullKit->drawn.size(), 2u);
    const auto& logo = nullKit->drawn[0];
    EXPECT_EQ(logo.path, "data/image/Logo.png");
    EXPECT_EQ(std::tie(logo.x, logo.y, logo.mirrored, logo.blendParam), std::make_tuple(10, 20, true, 128));
    EXPECT_EQ(logo.blend, BlendMode::Add);
    const auto& floor = nullKit->drawn[1];
    EXPECT_EQ(std::tie(floor.cell, floor.srcX, floor.srcY, floor.w, floor.h), std::make_tuple(1, 1, 2, 3, 4));
    EXPECT_EQ(floor.blend, BlendMode::None);
    // From here the logo is no longer drawn, so each frame records one image and one text; lists
    // that piled up would hold about a thousand.
    frame = 1;
    for (int i = 0; i < 1000; ++i) main.RunFrame();
    // Only the last frame is kept.
    EXPECT_EQ(nullKit->drawn.size(), 1u);
    EXPECT_EQ(nullKit->texts.size(), 1u);
    EXPECT_EQ(nullKit->DrawsOf("data/image/Floor.png").size(), 1u);
}
