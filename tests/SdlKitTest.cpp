// The real kit on SDL's dummy drivers, and the real program.
#include <cstdio>

#include "Fixture.h"
#include "platform/SdlKit.h"

TEST(SdlKit, SteadyFrameRasterisesNoGlyphs) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    datafiles::SetRoots({HIRYO_SOURCE_DIR});
    SdlKit k;
    ASSERT_TRUE(k.Init(KitConfig{}));
    std::string font;
    ASSERT_TRUE(datafiles::Read("data/migmix-2p-bold.ttf", font));
    ASSERT_TRUE(k.RegisterFont(font));
    int f = k.CreateFont(14, 1);
    auto frame = [&] {
        k.ClearScreen();
        k.DrawText(f, 0, 0, "[60.0]", Rgb(255, 255, 255));
        k.DrawText(f, 10, 20, "緋陵の塔", Rgb(232, 112, 112));
        k.DrawText(f, 10, 40, "緋陵の塔", Rgb(255, 255, 255));
        k.Present();
    };
    frame();
    long first = k.GlyphRasterizations();
    EXPECT_EQ(first, 3);
    frame();
    frame();
    EXPECT_EQ(k.GlyphRasterizations(), first);
    EXPECT_GT(k.TextWidth(f, "緋陵の塔"), 40);
    EXPECT_FALSE(k.RegisterFont("not a font"));
    EXPECT_EQ(k.LoadImage("data/no/such.png"), -1);
    k.DrawImage(-1, 0, 0, false);  // draws nothing, never fails
    EXPECT_EQ(k.LoadSound("data/no/such.ogg"), -1);
    k.Shutdown();
}

TEST(SdlKit, ScreenshotReadsTheBackBuffer) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlKit k;
    ASSERT_TRUE(k.Init(KitConfig{}));
    k.ClearScreen();
    k.DrawBox(0, 0, 960, 540, Rgb(10, 200, 30), true);
    k.Present();
    std::string dir = testing_support::FreshDir("shot");
    ASSERT_TRUE(k.SaveScreenshot(0, 0, 960, 540, dir + "/buf.png"));
    int img = k.LoadImageBytes(testing_support::ReadAll(dir + "/buf.png"));
    int w = 0, h = 0;
    ASSERT_TRUE(k.ImageSize(img, w, h));
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);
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
    ASSERT_TRUE(k.ProcessMessages());
    MouseState m = k.Mouse();
    EXPECT_TRUE(m.left);
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 200);
    ASSERT_TRUE(k.ProcessMessages());
    EXPECT_FALSE(k.Mouse().left);

    k.StartTextInput();
    k.PushText("とう");
    k.PushText("x");
    k.PushKey('\b');  // backspace removes one character
    ASSERT_TRUE(k.ProcessMessages());
    EXPECT_EQ(k.TextInput().text, "とう");
    EXPECT_FALSE(k.TextInput().done);
    k.PushKey('\r');
    ASSERT_TRUE(k.ProcessMessages());
    EXPECT_TRUE(k.TextInput().done);
    k.StopTextInput();
    k.Shutdown();
}

TEST(SdlKit, MusicReportsItsPositionAndStops) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    datafiles::SetRoots({HIRYO_SOURCE_DIR});
    SdlKit k;
    ASSERT_TRUE(k.Init(KitConfig{}));
    int music = k.LoadSound("data/BGM/famicorn.ogg");
    int effect = k.LoadSound("data/SE/Attack1.wav");
    ASSERT_GT(music, 0);
    for (int i = 0; i < 500 && !(k.SoundReady(music) && k.SoundReady(effect)); ++i) k.Sleep(10);
    k.SetSoundVolume(music, 125);
    k.PlaySound(music, PlayMode::Once);
    k.PlaySound(effect, PlayMode::Once);
    k.Sleep(400);
    EXPECT_TRUE(k.SoundPlaying(music));
    EXPECT_GE(k.SoundPosition(music), 200);
    EXPECT_LT(k.SoundPosition(music), 5000);
    EXPECT_FALSE(k.SoundPlaying(effect));  // 0.3 s long: over by now
    k.StopSound(music);
    EXPECT_FALSE(k.SoundPlaying(music));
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
