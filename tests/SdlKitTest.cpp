// The real kit on SDL's dummy drivers, and the real program.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <tuple>

#include "Fixture.h"
#include "platform/SdlKit.h"

TEST(SdlKit, SteadyFrameRasterisesNoGlyphs) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    datafiles::SetRoots(datafiles::DefaultRoots());
    SdlKit k;
    ASSERT_TRUE(k.Init(KitConfig{}));
    std::string font;
    ASSERT_TRUE(datafiles::Read("data/migmix-2p-bold.ttf", font));
    ASSERT_TRUE(k.Fonts().Register(font));
    int f = k.Fonts().Create(14, 1);
    auto frame = [&] {
        k.Screen().Clear();
        k.Fonts().Draw(f, 0, 0, "[60.0]", Rgb(255, 255, 255));
        k.Fonts().Draw(f, 10, 20, "緋陵の塔", Rgb(232, 112, 112));
        k.Fonts().Draw(f, 10, 40, "緋陵の塔", Rgb(255, 255, 255));
        k.Screen().Present();
    };
    frame();
    long first = k.Fonts().GlyphRasterizations();
    EXPECT_EQ(first, 3);
    frame();
    frame();
    EXPECT_EQ(k.Fonts().GlyphRasterizations(), first);
    EXPECT_GT(k.Fonts().Width(f, "緋陵の塔"), 40);
    EXPECT_FALSE(k.Fonts().Register("not a font"));
    EXPECT_EQ(k.Images().Load("data/no/such.png"), -1);
    k.Images().Draw(-1, 0, 0, false);  // draws nothing, never fails
    EXPECT_EQ(k.Audio().Load("data/no/such.ogg"), -1);
    k.Shutdown();
}

TEST(SdlKit, ScreenshotReadsTheBackBuffer) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlKit k;
    ASSERT_TRUE(k.Init(KitConfig{}));
    k.Screen().Clear();
    k.Screen().DrawBox(0, 0, 960, 540, Rgb(10, 200, 30), true);
    k.Screen().Present();
    std::string dir = testing_support::FreshDir("shot");
    ASSERT_TRUE(k.Screen().SaveScreenshot(0, 0, 960, 540, dir + "/buf.png"));
    int img = k.Images().LoadBytes(testing_support::ReadAll(dir + "/buf.png"));
    int w = 0, h = 0;
    ASSERT_TRUE(k.Images().Size(img, w, h));
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(k.Screen().SaveScreenshot(0, 0, 960, 540, dir + "/no/such/folder/buf.png"));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("hiryo: cannot save the screenshot " + dir + "/no/such/folder/buf.png: ", 0), 0u) << err;
    k.Shutdown();
    std::filesystem::remove_all(dir);
}

TEST(SdlKit, TapWithinOneFrameCountsAsHeldAndTextInputEndsWithEnter) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlKit k;
    ASSERT_TRUE(k.Init(KitConfig{}));
    k.PushMouseButton(100, 200, true, true);
    k.PushMouseButton(100, 200, true, false);  // released before the frame samples it
    ASSERT_TRUE(k.Input().ProcessMessages());
    MouseState m = k.Input().Mouse();
    EXPECT_TRUE(m.left);
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 200);
    ASSERT_TRUE(k.Input().ProcessMessages());
    EXPECT_FALSE(k.Input().Mouse().left);

    k.Input().StartTextInput();
    k.PushText("とう");
    k.PushText("x");
    k.PushKey('\b');  // backspace removes one character
    ASSERT_TRUE(k.Input().ProcessMessages());
    EXPECT_EQ(k.Input().TextInput().text, "とう");
    EXPECT_FALSE(k.Input().TextInput().done);
    k.PushKey('\r');
    ASSERT_TRUE(k.Input().ProcessMessages());
    EXPECT_TRUE(k.Input().TextInput().done);
    k.Input().StopTextInput();
    // Esc ends it too, without the comment.
    k.Input().StartTextInput();
    k.PushText("ゆき");
    k.PushKey('\x1b');  // Escape
    ASSERT_TRUE(k.Input().ProcessMessages());
    EXPECT_EQ(k.Input().TextInput().text, "");
    EXPECT_TRUE(k.Input().TextInput().done);
    k.Input().StopTextInput();
    k.Shutdown();
}

// Fingers through SDL's own queue: a tap is a left press within its frame,
// a finger held half a second a right press, one moved 12 pixels or more a
// held left press until it lifts; a second finger is ignored meanwhile.
TEST(SdlKit, TapsLongPressesAndDragsAreTheMouseButtons) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlKit k;
    ASSERT_TRUE(k.Init(KitConfig{}));
    using F = SdlKit::FingerEvent;
    auto frame = [&] {
        EXPECT_TRUE(k.Input().ProcessMessages());
        return k.Input().Mouse();
    };
    frame();

    // A tap: down and up before the frame samples it.
    k.PushFinger(F::Down, 7, 0.25f, 0.5f);
    k.PushFinger(F::Up, 7, 0.25f, 0.5f);
    MouseState m = frame();
    EXPECT_TRUE(m.left);
    EXPECT_FALSE(m.right);
    EXPECT_TRUE(m.touch);
    EXPECT_EQ(m.x, 240);
    EXPECT_EQ(m.y, 270);
    EXPECT_FALSE(frame().left);

    // A long press: nothing until half a second, then one right press; its
    // lifting is no click.
    k.PushFinger(F::Down, 8, 0.5f, 0.25f);
    m = frame();
    EXPECT_FALSE(m.left || m.right);
    k.Clock().Sleep(300);
    m = frame();
    EXPECT_FALSE(m.left || m.right);
    k.Clock().Sleep(300);
    m = frame();
    EXPECT_TRUE(m.right);
    EXPECT_FALSE(m.left);
    EXPECT_EQ(m.x, 480);
    EXPECT_EQ(m.y, 135);
    EXPECT_FALSE(frame().right);
    k.PushFinger(F::Up, 8, 0.5f, 0.25f);
    m = frame();
    EXPECT_FALSE(m.left || m.right);
    EXPECT_FALSE(frame().left);

    // A drag: a small wobble is still a tap to come; past 12 pixels the left
    // button is held where the finger is, a second finger changes nothing,
    // and lifting lets go.
    k.PushFinger(F::Down, 9, 0.5f, 0.5f);
    k.PushFinger(F::Motion, 9, 0.5f + 5.0f / 960, 0.5f);
    m = frame();
    EXPECT_FALSE(m.left);
    k.PushFinger(F::Motion, 9, 0.5f + 40.0f / 960, 0.5f);
    m = frame();
    EXPECT_TRUE(m.left);
    EXPECT_EQ(m.x, 520);
    k.PushFinger(F::Down, 10, 0.1f, 0.1f);
    k.PushFinger(F::Up, 10, 0.1f, 0.1f);
    k.PushFinger(F::Motion, 9, 0.5f + 80.0f / 960, 0.5f);
    m = frame();
    EXPECT_TRUE(m.left);
    EXPECT_EQ(m.x, 560);
    EXPECT_EQ(m.y, 270);
    k.PushFinger(F::Up, 9, 0.5f + 80.0f / 960, 0.5f);
    m = frame();
    EXPECT_FALSE(m.left || m.right);
    k.Shutdown();
}

// A pad through SDL's virtual joystick and its game controller mapping:
// plugged in while the game runs, its buttons and its left stick (with a
// dead zone) become presses; pulled out, whatever it held is let go.
TEST(SdlKit, APadComesGoesAndLetsGoOfWhatItHeld) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The dummy driver's window never has the focus, and SDL drops a pad's
    // events for windows without it.
    ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    SdlKit k;
    ASSERT_TRUE(k.Init(KitConfig{}));
    auto frame = [&] {
        EXPECT_TRUE(k.Input().ProcessMessages());
        std::vector<std::tuple<int, bool>> got;
        for (const PressEvent& p : k.Input().TakePresses()) {
            EXPECT_EQ(p.device, Device::Pad);
            got.emplace_back(p.code, p.down);
        }
        return got;
    };
    using Got = std::vector<std::tuple<int, bool>>;
    frame();
    const int pad = k.PlugVirtualPad();
    ASSERT_GE(pad, 0);
    EXPECT_EQ(frame(), Got{});

    k.SetVirtualPadButton(pad, kPadA, true);
    EXPECT_EQ(frame(), (Got{{kPadA, true}}));
    k.SetVirtualPadButton(pad, kPadA, false);
    k.SetVirtualPadButton(pad, kPadStart, true);
    EXPECT_EQ(frame(), (Got{{kPadA, false}, {kPadStart, true}}));
    k.SetVirtualPadButton(pad, kPadStart, false);
    frame();
    // The stick: a nudge is nothing, a push is the d-pad's way, held until it
    // comes well back.
    k.SetVirtualPadStick(pad, false, 8000);
    EXPECT_EQ(frame(), Got{});
    k.SetVirtualPadStick(pad, false, 30000);
    EXPECT_EQ(frame(), (Got{{kPadRight, true}}));
    k.SetVirtualPadStick(pad, false, 16000);
    EXPECT_EQ(frame(), Got{});
    k.SetVirtualPadStick(pad, false, 0);
    EXPECT_EQ(frame(), (Got{{kPadRight, false}}));
    k.SetVirtualPadStick(pad, true, -30000);
    k.SetVirtualPadButton(pad, kPadX, true);
    Got held = frame();
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, (Got{{kPadX, true}, {kPadUp, true}}));
    // A second pad: the two are one pad; what both hold is let go only
    // when neither does.
    const int second = k.PlugVirtualPad();
    ASSERT_GE(second, 0);
    EXPECT_EQ(frame(), Got{});
    k.SetVirtualPadButton(second, kPadX, true);
    k.SetVirtualPadButton(second, kPadB, true);
    EXPECT_EQ(frame(), (Got{{kPadB, true}}));
    k.SetVirtualPadButton(second, kPadX, false);
    EXPECT_EQ(frame(), Got{});
    k.SetVirtualPadButton(second, kPadB, false);
    EXPECT_EQ(frame(), (Got{{kPadB, false}}));
    k.SetVirtualPadButton(second, kPadX, true);
    frame();
    k.UnplugVirtualPad(second);  // pulled out holding X, which the first still holds
    EXPECT_EQ(frame(), Got{});
    // Pulled out with X and the stick still held: both are let go.
    k.UnplugVirtualPad(pad);
    Got gone = frame();
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(gone, (Got{{kPadX, false}, {kPadUp, false}}));
    k.Shutdown();
    ::unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
}

TEST(SdlKit, MusicReportsItsPositionAndStops) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    datafiles::SetRoots(datafiles::DefaultRoots());
    SdlKit k;
    ASSERT_TRUE(k.Init(KitConfig{}));
    int music = k.Audio().Load("data/BGM/famicorn.ogg");
    int effect = k.Audio().Load("data/SE/Attack1.wav");
    ASSERT_GT(music, 0);
    for (int i = 0; i < 500 && !(k.Audio().Ready(music) && k.Audio().Ready(effect)); ++i) k.Clock().Sleep(10);
    k.Audio().SetVolume(music, 125);
    k.Audio().Play(music, PlayMode::Once);
    k.Audio().Play(effect, PlayMode::Once);
    k.Clock().Sleep(700);
    EXPECT_TRUE(k.Audio().Playing(music));
    EXPECT_GE(k.Audio().Position(music), 200);
    EXPECT_LT(k.Audio().Position(music), 5000);
    EXPECT_FALSE(k.Audio().Playing(effect));  // 0.5 s long: over by now
    k.Audio().Stop(music);
    EXPECT_FALSE(k.Audio().Playing(music));
    k.Shutdown();
}

TEST(Program, SmokeRunPresentsFramesAndClosingWritesNoExitFiles) {
    std::string home = testing_support::FreshDir("smoke");
    std::string cmd = "HIRYO_HOME=" + home +
                      " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HIRYO_FRAME_LIMIT=30 " HIRYO_BINARY " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    int status = ::pclose(p);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("presented 30 frames"), std::string::npos) << out;
    // Start-up writes settings and progress; only quitting writes the gallery and tokens.
    EXPECT_TRUE(std::filesystem::exists(home + "/save/system.dat"));
    EXPECT_TRUE(std::filesystem::exists(home + "/save/begin.dat"));
    EXPECT_FALSE(std::filesystem::exists(home + "/save/gallery.sav"));
    EXPECT_FALSE(std::filesystem::exists(home + "/save/token.dat"));
    std::filesystem::remove_all(home);
}

// The automatic climb says how it ended; a SIGTERM or SIGINT ends the
// program as a closed window does, with the status the signal gives.
TEST(Program, AutoplaySaysHowItEndedAndASignalEndsLikeAClosedWindow) {
    std::string home = testing_support::FreshDir("autoplay");
    const std::string env = "HIRYO_HOME=" + home + " HIRYO_SEED=3 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
    struct Case {
        std::string run;  // the command's environment and arguments, or a signal sent after a second
        int status;
        const char* said;
    } cases[] = {
        {env + "HIRYO_FRAME_LIMIT=30 " HIRYO_BINARY " --autoplay", 0, "autoplay ended at the frame limit on floor"},
        {env + HIRYO_BINARY " --autoplay --stop-at 3", 0, "autoplay stopped at the stop floor on floor 3"},
        {env + "timeout --preserve-status -s TERM 1 " HIRYO_BINARY " --autoplay", 128 + 15,
         "autoplay ended by signal 15"},
        {env + "timeout --preserve-status -s INT 1 " HIRYO_BINARY, 128 + 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        FILE* p = ::popen((c.run + " 2>&1").c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        int status = ::pclose(p);
        ASSERT_TRUE(WIFEXITED(status)) << out;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << out;
    }
    std::filesystem::remove_all(home);
}

// The automatic player suspends from the pause bar and a later run resumes
// the climb where it was, as the title's button does.
TEST(Program, AutoplaySuspendsAndALaterRunResumes) {
    std::string home = testing_support::FreshDir("autoplay-suspend");
    const std::string env =
        "HIRYO_HOME=" + home + " HIRYO_SEED=3 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 ";
    auto run = [](const std::string& cmd, int& status) {
        FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
        std::string out;
        char buf[256];
        while (p && std::fgets(buf, sizeof buf, p)) out += buf;
        status = p ? ::pclose(p) : -1;
        return out;
    };
    auto turns = [](const std::string& out) {
        size_t at = out.find(" turns");
        size_t from = out.rfind(' ', at - 1);
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + from + 1);
    };
    int status = 0;
    std::string out = run(env + HIRYO_BINARY " --autoplay --stop-at 6", status);
    EXPECT_EQ(status, 0) << out;
    const int fresh = turns(out);
    // A suspend file that cannot be written (a folder holds its name): the
    // climb goes on, and the automatic player says so and fails.
    std::filesystem::create_directories(home + "/save/save.dat/held");
    out = run(env + HIRYO_BINARY " --autoplay --suspend-at 4", status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
    EXPECT_NE(out.find("the climb was not suspended"), std::string::npos) << out;
    EXPECT_NE(out.find("autoplay could not suspend the climb (it went on) on floor 4"), std::string::npos) << out;
    {
        // A SIGTERM as soon as the suspend is refused, within the player's
        // wait for the game to end: ended by the signal, not suspended.
        const std::string cmd = "sh -c 'echo pid $$; exec env HIRYO_HOME=" + home +
                                " HIRYO_SEED=3 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " HIRYO_BINARY
                                " --autoplay --suspend-at 4' 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string said;
        char buf[512];
        pid_t pid = 0;
        bool sent = false;
        while (std::fgets(buf, sizeof buf, p)) {
            said += buf;
            if (pid == 0) pid = static_cast<pid_t>(std::atoi(buf + 4));
            if (!sent && pid > 0 && std::strstr(buf, "the climb was not suspended")) sent = ::kill(pid, SIGTERM) == 0;
        }
        status = ::pclose(p);
        EXPECT_TRUE(sent) << said;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + 15) << said;
        EXPECT_NE(said.find("autoplay ended by signal 15 on floor 4"), std::string::npos) << said;
        EXPECT_EQ(said.find("suspended the climb"), std::string::npos) << said;
    }
    std::filesystem::remove_all(home + "/save/save.dat");
    out = run(env + HIRYO_BINARY " --autoplay --suspend-at 4", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("autoplay suspended the climb on floor 4"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(home + "/save/save.dat"));
    out = run(env + HIRYO_BINARY " --autoplay --resume --stop-at 6", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("autoplay stopped at the stop floor on floor 6"), std::string::npos) << out;
    EXPECT_GT(turns(out), 0) << out;
    EXPECT_LT(turns(out), fresh) << "a resumed climb starts on floor 4: " << out;
    EXPECT_FALSE(std::filesystem::exists(home + "/save/save.dat"));
    out = run(env + HIRYO_BINARY " --resume", status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << out;
    std::filesystem::remove_all(home);
}

// A display that goes away (the X server ends, as at a logout) ends the
// program within two seconds whatever is on screen, the typeface's error
// box included: nothing on the way out may wait on the lost display. (A
// sanitizer build's leak scan at exit is no part of that wait.)
TEST(Program, LosingTheDisplayEndsItPromptly) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    std::string dir = testing_support::FreshDir("display");
    // A copy whose first data folder holds a typeface that does not load.
    std::filesystem::create_directories(dir + "/bin/data");
    std::filesystem::copy_file(HIRYO_BINARY, dir + "/bin/hiryo");
    std::filesystem::permissions(dir + "/bin/hiryo", std::filesystem::perms::owner_all);
    testing_support::WriteAll(dir + "/bin/data/migmix-2p-bold.ttf", "not a typeface");
    const std::string display = std::to_string(150 + ::getpid() % 100);
    struct Case {
        const char* what;
        std::string command;
    } cases[] = {
        {"the title", std::string(HIRYO_BINARY)},
        {"a climb", std::string(HIRYO_BINARY) + " --autoplay"},
        {"the typeface's error box", dir + "/bin/hiryo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script =
            "Xvfb :" + display +
            " -screen 0 960x540x24 -nolisten tcp >/dev/null 2>&1 & X=$!; "
            "for i in $(seq 50); do [ -e /tmp/.X11-unix/X" +
            display +
            " ] && break; sleep 0.1; done; "
            "HIRYO_HOME=" +
            dir + " DISPLAY=:" + display + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
            c.command +
            " >/dev/null 2>&1 & G=$!; sleep 4; kill $X; wait $X; "
            "for i in $(seq 20); do kill -0 $G 2>/dev/null || { echo gone; exit 0; }; sleep 0.1; done; "
            "kill -9 $G; echo still running";
        FILE* p = ::popen(("bash -c '" + script + "'").c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
        EXPECT_EQ(out, "gone\n");
    }
    std::filesystem::remove_all(dir);
}

// Keys alone through a real X server, as xdotool types them: from the title
// into the main tower, a few floors up, then 中断する from the pause bar (Esc,
// Enter, then Left to OK from キャンセル, Enter): the climb is written and the
// game ends by itself. The next start goes back into the tower and resumes
// it (the suspend file is taken).
TEST(Program, KeysAloneUnderARealXServer) {
    if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no Xvfb or xdotool";
    std::string home = testing_support::FreshDir("xkeys");
    const std::string display = std::to_string(250 + ::getpid() % 100);
    // Runs the game, types the keys, then waits up to waitTenths tenths of a
    // second for it to end by itself before ending it with a signal.
    auto session = [&](const std::string& keys, int waitTenths) {
        const std::string script = "Xvfb :" + display +
                                   " -screen 0 960x540x24 -nolisten tcp >/dev/null 2>&1 & X=$!; "
                                   "for i in $(seq 50); do [ -e /tmp/.X11-unix/X" +
                                   display +
                                   " ] && break; sleep 0.1; done; "
                                   "export DISPLAY=:" +
                                   display +
                                   "; "
                                   "HIRYO_HOME=" +
                                   home + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                                   HIRYO_BINARY +
                                   " >/dev/null 2>&1 & G=$!; "
                                   "xdotool search --sync --classname hiryo >/dev/null; sleep 4; " +
                                   keys + "for i in $(seq " + std::to_string(waitTenths) +
                                   "); do kill -0 $G 2>/dev/null || break; sleep 0.1; done; "
                                   "if kill -0 $G 2>/dev/null; then kill $G; wait $G; echo \"ended by signal\"; "
                                   "else wait $G; echo \"ended $?\"; fi; kill $X; wait $X";
        FILE* p = ::popen(("bash -c '" + script + "'").c_str(), "r");
        std::string out;
        if (!p) return out;
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
        return out;
    };
    const std::string intoTheTower =
        "xdotool key Return; sleep 2; xdotool key Return; sleep 2; xdotool key Left; sleep 1; "
        "xdotool key Return; sleep 10; ";
    const std::string climbAndSuspend = intoTheTower +
                                        "xdotool keydown Right; sleep 3; xdotool keyup Right; sleep 3; "
                                        "xdotool key Escape; sleep 1.5; xdotool key Return; sleep 1.5; "
                                        "xdotool key Left; sleep 1; xdotool key Return; ";
    EXPECT_EQ(session(climbAndSuspend, 300), "ended 0\n");
    EXPECT_TRUE(std::filesystem::exists(home + "/save/save.dat"));
    EXPECT_EQ(session(intoTheTower, 1), "ended by signal\n");
    EXPECT_FALSE(std::filesystem::exists(home + "/save/save.dat"));  // resumed
    std::filesystem::remove_all(home);
}

TEST(SdlKit, WholeNumberScalesAreSharpOthersSmoothAllLetterboxed) {
    struct Row {
        int outW, outH;
        FrameLayout want;
    } rows[] = {
        {960, 540, {0, 0, 960, 540, true}},
        {1920, 1080, {0, 0, 1920, 1080, true}},
        {2880, 1620, {0, 0, 2880, 1620, true}},
        {1920, 1200, {0, 60, 1920, 1080, true}},  // 2x, bars above and below
        {2000, 1080, {40, 0, 1920, 1080, true}},  // 2x, bars left and right
        {1280, 720, {0, 0, 1280, 720, false}},
        {1280, 800, {0, 40, 1280, 720, false}},  // 16:10, a handheld's screen
        {1366, 768, {0, 0, 1365, 768, false}},
        {1000, 1080, {0, 259, 1000, 562, false}},
        {480, 270, {0, 0, 480, 270, false}},  // half size is not whole
        {0, 0, {0, 0, 0, 0, false}},          // minimised
    };
    for (const Row& r : rows) {
        FrameLayout got = LayoutFrame(r.outW, r.outH, 960, 540);
        SCOPED_TRACE(std::to_string(r.outW) + "x" + std::to_string(r.outH));
        EXPECT_EQ(got.x, r.want.x);
        EXPECT_EQ(got.y, r.want.y);
        EXPECT_EQ(got.w, r.want.w);
        EXPECT_EQ(got.h, r.want.h);
        EXPECT_EQ(got.nearest, r.want.nearest);
    }

    // Present follows the window's size.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlKit k;
    ASSERT_TRUE(k.Init(KitConfig{}));
    for (auto [w, h, sharp] :
         {std::tuple{1920, 1080, true}, {1280, 720, false}, {1920, 1200, true}, {1000, 600, false}}) {
        k.ResizeWindow(w, h);
        k.Input().ProcessMessages();
        k.Screen().Clear();
        k.Screen().Present();
        EXPECT_EQ(k.SharpScaling(), sharp) << w << "x" << h;
    }
    k.Shutdown();
}

TEST(SdlKit, OnlyDriversAskedForMayShowNothing) {
    struct Row {
        const char *driver, *requested, *display, *wayland;
        bool refused;
        const char* says;
    } rows[] = {
        {"x11", "", ":0", "", false, ""},
        {"wayland", "", "", "wayland-0", false, ""},
        {"KMSDRM", "", "", "", false, ""},
        {"offscreen", "", "", "", true, "no display (DISPLAY and WAYLAND_DISPLAY unset)"},
        {"dummy", "", "", "", true, "no display (DISPLAY and WAYLAND_DISPLAY unset)"},
        {"offscreen", "", ":99", "", true, "DISPLAY=:99"},
        {"offscreen", "x11", "", "wayland-1", true, "WAYLAND_DISPLAY=wayland-1"},
        {"dummy", "dummy", "", "", false, ""},
        {"offscreen", "OFFSCREEN", "", "", false, ""},
        {"offscreen", "x11,offscreen", "", "", false, ""},
        {"offscreen", "offscreenish", "", "", true, "no display"},
    };
    for (const Row& r : rows) {
        std::string why = InvisibleVideoDriver(r.driver, r.requested, r.display, r.wayland);
        SCOPED_TRACE(std::string(r.driver) + " asked " + r.requested);
        EXPECT_EQ(!why.empty(), r.refused) << why;
        EXPECT_NE(why.find(r.says), std::string::npos) << why;
    }
}

TEST(Program, WithoutADisplayEndsAtOnceSayingWhy) {
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                            "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97"}) {
        std::string home = testing_support::FreshDir("nodisplay");
        std::string cmd = std::string(env) + " HIRYO_HOME=" + home +
                          " SDL_AUDIODRIVER=dummy timeout 30 " HIRYO_BINARY " 2>&1 >/dev/null";
        auto started = std::chrono::steady_clock::now();
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string err;
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) err += buf;
        int status = ::pclose(p);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        SCOPED_TRACE(env);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 255) << err;
        EXPECT_NE(err.find("hiryo: cannot open a window: "), std::string::npos) << err;
        EXPECT_LT(seconds, 20);
        EXPECT_FALSE(std::filesystem::exists(home + "/save"));  // nothing written by a game nobody sees
        std::filesystem::remove_all(home);
    }
}

TEST(SdlKit, ImageThatDoesNotDecodeIsSaidOnce) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string root = testing_support::FreshDir("badimage");
    testing_support::WriteAll(root + "/data/image/Broken.png", "\x89PNG\r\n\x1a\nnot really");
    datafiles::SetRoots({root});
    SdlKit k;
    ASSERT_TRUE(k.Init(KitConfig{}));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(k.Images().Load("data/image/Broken.png"), -1);
    EXPECT_EQ(k.Images().Load("data/image/broken.png"), -1);
    EXPECT_EQ(k.Images().Load("data/image/Absent.png"), -1);  // missing images are the caller's to judge
    std::string err = ::testing::internal::GetCapturedStderr();
    // The decoder may add lines of its own; the game's is one, and one only.
    size_t at = err.find("hiryo: ");
    EXPECT_EQ(err.find("hiryo: cannot decode image data/image/Broken.png: "), at) << err;
    EXPECT_EQ(err.find("hiryo: ", at + 1), std::string::npos) << err;
    k.Shutdown();
    datafiles::SetRoots(datafiles::DefaultRoots());
    std::filesystem::remove_all(root);
}

// A few bytes of PNG header stating a huge image are a damaged file for both
// kits: never decoded (no gigabytes asked for), said once, no cells cut.
TEST(SdlKit, ImageHeaderStatingAHugeSizeIsNeverDecoded) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string root = testing_support::FreshDir("hugeimage");
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0", 29);
    png += std::string(64, '\0');
    testing_support::WriteAll(root + "/data/image/Huge.png", png);
    datafiles::SetRoots({root});
    SdlKit k;
    ASSERT_TRUE(k.Init(KitConfig{}));
    NullKit n;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(k.Images().Load("data/image/Huge.png"), -1);
    EXPECT_TRUE(k.Images().LoadCells("data/image/Huge.png", 1, 1).empty());
    datafiles::ForgetReports();
    EXPECT_EQ(n.Images().Load("data/image/Huge.png"), -1);
    EXPECT_TRUE(n.Images().LoadCells("data/image/Huge.png", 1, 1).empty());
    std::string err = ::testing::internal::GetCapturedStderr();
    const std::string line = "hiryo: ignoring the image data/image/Huge.png: its header states 30000 x 30000 pixels";
    size_t first = err.find(line);
    ASSERT_NE(first, std::string::npos) << err;
    size_t second = err.find(line, first + 1);
    ASSERT_NE(second, std::string::npos) << err;  // once for each kit
    EXPECT_EQ(err.find(line, second + 1), std::string::npos) << err;
    k.Shutdown();
    datafiles::SetRoots(datafiles::DefaultRoots());
    std::filesystem::remove_all(root);
}
