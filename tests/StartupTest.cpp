/*
 * Drives the game's start and its frame loop against the null kit, which keeps message boxes,
 * drawn texts, sounds and a clock for the tests to read. Tests of the whole program call GameMain
 * and step in through onFrame; the others build the task list with StartMainTaskList and advance
 * it by hand with RunFrame. A request for music or an effect takes hold in the next frame, so its
 * checks come after a RunFrame.
 */
#include "Fixture.h"
#include "game/Startup.h"
#include "kernel/BGM.h"
#include "kernel/FpsFont.h"
#include "kernel/SoundEffect.h"
#include "persistence/Save.h"

TEST_F(GameTest, MissingTypefaceShowsTheMessageBoxAndEnds) {
    std::string empty = testing_support::FreshDir("nodata");
    datafiles::SetRoots({empty});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GameMain(), 1);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(nullKit->messageBoxes,
              std::vector<std::string>{"フォント読込失敗\nCould not load the typeface: data/migmix-2p-bold.ttf"});
    EXPECT_NE(err.find("Could not load the typeface: data/migmix-2p-bold.ttf"), std::string::npos) << err;
    EXPECT_EQ(MainTaskList().Count(), 0u);
    EXPECT_EQ(nullKit->Screen().PresentedFrames(), 0);  // no black window left running
    EXPECT_FALSE(std::filesystem::exists(home + "/save"));
    std::filesystem::remove_all(empty);
}

TEST_F(GameTest, LoopWithoutThePacerStillHoldsSixtyFrames) {
    // Even with no frame pacer task the loop never runs flat out.
    RunOptions options;
    // Frame 0 sets the start time, so 60 to 61 frame lengths fall inside the measurement: at 16 to
    // 17 ms each, 960 to 1037 ms.
    options.frameLimit = 61;
    int start = 0;
    options.onFrame = [&](long frame) {
        if (frame == 0) {
            // GameMain builds the task list itself, so the pacer can only be taken out from inside
            // the loop. The clock is read after that, which keeps start-up time out of the
            // measurement.
            MainTaskList().RemoveTask(MainTaskList().FindTask("FPS"));
            start = nullKit->clock;
        }
        return true;
    };
    EXPECT_EQ(GameMain(options), 0);
    EXPECT_GE(nullKit->clock - start, 60 * 16);
    EXPECT_LE(nullKit->clock - start, 61 * 17);
}

TEST_F(GameTest, FrozenFramesAreStillPaced) {
    // A battle animation freezes the task list, the pacer included; the loop
    // still holds 60 frames a second.
    RunOptions options;
    options.frameLimit = 121;
    int start = 0;
    options.onFrame = [&](long frame) {
        if (frame == 0) start = nullKit->clock;
        // Set again in every frame so that the freeze does not run out before the loop ends.
        MainTaskList().freezeFrames = 16;
        return true;
    };
    EXPECT_EQ(GameMain(options), 0);
    EXPECT_GE(nullKit->clock - start, 120 * 16);
    EXPECT_LE(nullKit->clock - start, 121 * 17);
}

TEST_F(GameTest, FrameRateDisplayFollowsTheSetting) {
    ASSERT_TRUE(StartMainTaskList());
    auto drawnFps = [&] {
        // Texts of earlier frames are dropped first, so a display that has since been hidden
        // cannot be found by mistake.
        nullKit->texts.clear();
        MainTaskList().RunFrame();
        for (auto& t : nullKit->texts)
            if (!t.text.empty() && t.text.front() == '[') return t;
        // The y of -1 stands for "not drawn"; the real display sits at y 0, so the two cannot be
        // confused.
        return NullKit::DrawnText{0, -1, -1, "", {}};
    };
    EXPECT_EQ(drawnFps().y, -1);  // hidden by default
    SaveRecord().SetSetting(kFpsDisplay, 0);
    auto t = drawnFps();
    EXPECT_EQ(t.y, 0);
    // The text is right-aligned: its left edge plus its measured width must meet x = 960, whatever
    // the number of digits.
    EXPECT_EQ(t.x + nullKit->Fonts().Width(t.font, t.text), 960);
}

TEST_F(GameTest, MusicAndEffectsPlayByName) {
    // A data tree holding every catalogue file (the null kit only needs them to exist).
    std::string root = testing_support::FreshDir("sounds");
    testing_support::WriteAll(root + "/data/migmix-2p-bold.ttf", "font");
    for (const char* f : {"kirakirastars", "kirakira", "famicorn", "needarling", "lordofwarf", "rwing", "tanjobiome",
                          "famiconstant", "famiconsmile", "famicomparison"})
        testing_support::WriteAll(root + "/data/BGM/" + f + ".ogg", "ogg");
    testing_support::WriteAll(root + "/data/SE/Attack1.wav", "wav");
    datafiles::SetRoots({root});
    ASSERT_TRUE(StartMainTaskList());
    CBGM& bgm = BGM();
    int title = bgm.Play(PlayMode::Loop, "Kira-Kira Stars");
    ASSERT_GT(title, 0);
    // Play only queues the track; currentHandle changes when the frame runs.
    MainTaskList().RunFrame();
    EXPECT_EQ(bgm.currentHandle, title);
    EXPECT_TRUE(nullKit->sounds[title].playing);
    EXPECT_EQ(nullKit->sounds[title].volume, 125);
    // An unknown name gives 0, which differs from the -1 of a known track that cannot be played.
    EXPECT_EQ(bgm.Play(PlayMode::Loop, "no such track"), 0);
    MainTaskList().RunFrame();
    EXPECT_TRUE(nullKit->sounds[title].playing);  // unknown names keep the music
    bgm.SetVolume(200);
    EXPECT_EQ(nullKit->sounds[title].volume, 200);  // at once

    // A level-up from 2 to 3 switches the tower music.
    EXPECT_STREQ(CTowerBGM::TrackFor(2), "ねぇダーリン");
    MainTaskList().AddTask(new CTowerBGM(3), 100, "BGM変更", true);
    MainTaskList().RunFrame();
    EXPECT_EQ(MainTaskList().FindTask("BGM変更"), nullptr);
    EXPECT_FALSE(nullKit->sounds[title].playing);
    EXPECT_EQ(nullKit->sounds[bgm.currentHandle].path, "data/BGM/lordofwarf.ogg");

    CSoundEffect& se = SoundEffect();
    // Requests for one effect within a frame merge into a single play, and the unknown name among
    // them is ignored.
    for (int i = 0; i < 3; ++i) se.Request("Attack1");
    se.Request("not an effect");
    MainTaskList().RunFrame();
    int handle = se.effects[0].handle;
    EXPECT_EQ(nullKit->sounds[handle].plays, 1);
    EXPECT_TRUE(se.IsPlaying("Attack1"));
    se.SetVolume(60);
    EXPECT_EQ(nullKit->sounds[handle].volume, 125);  // from the next effect on
    se.Request("Attack1");
    MainTaskList().RunFrame();
    EXPECT_EQ(nullKit->sounds[handle].volume, 60);
    std::filesystem::remove_all(root);
}
