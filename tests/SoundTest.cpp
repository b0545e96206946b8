// Sounds: files that do not decode, the music and effect players, the
// volumes read at start.
#include <algorithm>
#include <cstring>

#include "Fixture.h"
#include "kernel/BGM.h"
#include "kernel/SoundEffect.h"
#include "persistence/Save.h"
#include "platform/SdlKit.h"

using testing_support::ReadAll;
using testing_support::WriteAll;

namespace {

std::string SourceFile(const std::string& rel) { return ReadAll(std::string(HIRYO_SOURCE_DIR) + "/" + rel); }

// A WAV whose format is right but which has no samples.
std::string WavWithoutData() {
    std::string fmt("fmt \x10\0\0\0\x01\0\x02\0\x44\xac\0\0\x10\xb1\x02\0\x04\0\x10\0", 24);
    std::string junk("JUNK\x04\0\0\0abcd", 12);
    std::string body = "WAVE" + fmt + junk;
    uint32_t size = static_cast<uint32_t>(body.size());
    return std::string("RIFF") + static_cast<char>(size & 0xFF) + static_cast<char>(size >> 8 & 0xFF) + '\0' + '\0' +
           body;
}

// The first Ogg page of a real track (its Vorbis identification header), then noise.
std::string OggHeaderThenNoise() {
    std::string head = SourceFile("data/BGM/famicorn.ogg").substr(0, 58);
    return head + std::string(4000, '\x5a');
}

}  // namespace

TEST(Sound, HeadersThatCannotDecodeAreNamed) {
    std::string ogg = SourceFile("data/BGM/famicorn.ogg");
    std::string wav = SourceFile("data/SE/Attack1.wav");
    ASSERT_GT(ogg.size(), 100u);
    ASSERT_GT(wav.size(), 100u);
    std::string badRate = ogg.substr(0, 58);
    badRate[40] = badRate[41] = badRate[42] = badRate[43] = 0;  // sample rate 0
    std::string badBlocks = ogg.substr(0, 58);
    badBlocks[56] = static_cast<char>(0x5B);  // short block larger than the long one
    struct Row {
        const char* what;
        std::string bytes;
        bool music;
        const char* problem;  // "" when it looks decodable
    } rows[] = {
        {"real track", ogg.substr(0, 4096), true, ""},
        {"real effect", wav.substr(0, 4096), false, ""},
        {"track as effect", ogg.substr(0, 4096), false, ""},
        {"empty", "", true, "empty file"},
        {"text as track", "this is not music at all", true, "not an Ogg file"},
        {"effect as track", wav.substr(0, 4096), true, "not an Ogg file"},
        {"text as effect", "RIFF....AVI LIST", false, "not a WAV or Ogg file"},
        {"cut page", ogg.substr(0, 20), true, "cut short"},
        {"no Vorbis header", "OggS" + std::string(1, '\0') + std::string(1, '\2') + std::string(22, '\0') + "abc", true,
         "no Vorbis header"},
        {"rate 0", badRate, true, "damaged Vorbis header"},
        {"block sizes", badBlocks, true, "damaged Vorbis header"},
        {"WAV with no channels",
         std::string("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\0\0\x44\xac\0\0", 28) + std::string(8, '\0'), false,
         "without channels"},
        {"WAV format cut", std::string("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0", 22), false, "cut short"},
    };
    for (const Row& r : rows) {
        std::string got = SoundHeaderProblem(r.bytes, r.music);
        if (*r.problem == '\0')
            EXPECT_EQ(got, "") << r.what;
        else
            EXPECT_NE(got.find(r.problem), std::string::npos) << r.what << ": " << got;
    }
}

// The real kit on the dummy audio driver: a file that exists but does not
// decode loads to a handle that plays nothing (never one that waits for ever
// or plays in silence), and says why once.
TEST(Sound, FilesThatDoNotDecodePlayNothingAndSaySo) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string root = testing_support::FreshDir("badsound");
    struct Row {
        const char* path;
        std::string bytes;
        const char* says;  // "" for a sound that plays
    } rows[] = {
        {"data/BGM/garbage.ogg", std::string(30000, 'g'), "cannot decode sound data/BGM/garbage.ogg: not an Ogg file"},
        {"data/BGM/empty.ogg", "", "cannot decode sound data/BGM/empty.ogg: empty file"},
        {"data/BGM/wave.ogg", SourceFile("data/SE/Attack1.wav"),
         "cannot decode sound data/BGM/wave.ogg: not an Ogg file"},
        {"data/BGM/noise.ogg", OggHeaderThenNoise(), "cannot decode sound data/BGM/noise.ogg: "},
        {"data/SE/garbage.wav", std::string(3000, '\x7f'), "cannot decode sound data/SE/garbage.wav: not a WAV"},
        {"data/SE/silent.wav", WavWithoutData(), "cannot decode sound data/SE/silent.wav: "},
        {"data/BGM/famicorn.ogg", SourceFile("data/BGM/famicorn.ogg"), ""},
        {"data/SE/Attack1.wav", SourceFile("data/SE/Attack1.wav"), ""},
    };
    for (const Row& r : rows) WriteAll(root + "/" + r.path, r.bytes);
    datafiles::SetRoots({root});
    SdlKit k;
    ASSERT_TRUE(k.Init(KitConfig{}));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        bool plays = *r.says == '\0';
        ::testing::internal::CaptureStderr();
        for (int twice = 0; twice < 2; ++twice) {
            int h = k.Audio().Load(r.path);
            ASSERT_GT(h, 0);
            for (int wait = 0; wait < 500 && !k.Audio().Ready(h); ++wait) k.Clock().Sleep(10);
            ASSERT_TRUE(k.Audio().Ready(h));
            k.Audio().Play(h, PlayMode::Loop);
            k.Clock().Sleep(50);
            EXPECT_EQ(k.Audio().Playing(h), plays);
            EXPECT_EQ(k.Audio().Position(h) > 0, plays);
            EXPECT_EQ(k.Audio().Length(h) > 0, plays);
            k.Audio().Stop(h);
            k.Audio().Delete(h);
        }
        std::string err = ::testing::internal::GetCapturedStderr();
        if (plays) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(err.compare(0, 7 + std::strlen(r.says), std::string("hiryo: ") + r.says), 0) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
    k.Shutdown();
    datafiles::SetRoots(datafiles::DefaultRoots());
    std::filesystem::remove_all(root);
}

// A track that loads but does not play becomes a missing track: Play gives
// -1 from then on and its position runs on the frames, so a caller timed by
// the music goes on.
TEST_F(GameTest, MusicThatDoesNotDecodeRunsOnTheFrames) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string root = testing_support::FreshDir("badmusic");
    WriteAll(root + "/data/BGM/kirakirastars.ogg", OggHeaderThenNoise());
    WriteAll(root + "/data/BGM/famicorn.ogg", SourceFile("data/BGM/famicorn.ogg"));
    datafiles::SetRoots({root});
    SetKit(std::make_unique<SdlKit>());
    ASSERT_TRUE(kit().Init(KitConfig{}));
    ::testing::internal::CaptureStderr();
    CBGM bgm;
    bgm.Init();
    auto settle = [&] {
        for (int wait = 0; wait < 500 && bgm.pendingHandle != 0; ++wait) {
            bgm.Draw();
            kit().Clock().Sleep(10);
        }
    };
    // -1 when its load has already failed, else a handle still loading that
    // turns out not to play.
    int title = bgm.Play(PlayMode::Once, "Kira-Kira Stars");
    ASSERT_NE(title, 0);
    settle();
    EXPECT_EQ(bgm.pendingHandle, 0);
    EXPECT_EQ(bgm.currentHandle, -1);
    if (title > 0) {
        EXPECT_FALSE(bgm.IsPlaying(title));
        int before = bgm.Position(title);
        for (int i = 0; i < 60; ++i) bgm.Draw();
        EXPECT_EQ(bgm.Position(title) - before, 1000);
    }
    EXPECT_EQ(bgm.Play(PlayMode::Once, "Kira-Kira Stars"), -1);

    int corn = bgm.Play(PlayMode::Loop, "family corn");
    ASSERT_GT(corn, 0);
    settle();
    EXPECT_EQ(bgm.currentHandle, corn);
    EXPECT_TRUE(bgm.IsPlaying(corn));
    bgm.Finalize();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("hiryo: cannot decode sound data/BGM/kirakirastars.ogg"), std::string::npos) << err;
    kit().Shutdown();
    std::filesystem::remove_all(root);
}

// An effect plays once in each frame that requested it, however many times,
// and never again without a new request.
TEST_F(GameTest, EffectPlaysOncePerRequestingFrame) {
    struct Row {
        std::vector<int> requestsPerFrame;
        int plays;
    } rows[] = {
        {{1, 0, 0, 0, 0}, 1}, {{3, 0, 0}, 1}, {{0, 2, 0, 0, 0, 0}, 1}, {{1, 1, 0, 1}, 3}, {{0, 0, 0}, 0},
    };
    for (const Row& r : rows) {
        CSoundEffect se;
        se.Init();
        int h = se.effects[0].handle;
        ASSERT_GT(h, 0);
        for (int n : r.requestsPerFrame) {
            for (int i = 0; i < n; ++i) se.Request("Attack1");
            se.Draw();
            nullKit->Clock().Sleep(17);
        }
        EXPECT_EQ(nullKit->sounds[h].plays, r.plays) << ::testing::PrintToString(r.requestsPerFrame);
        se.Finalize();
    }
}

// The music and effect volumes of the settings file are the players' from
// the first frame.
TEST_F(GameTest, SavedVolumesApplyFromTheStart) {
    struct Row {
        int music, effects;
        int wantMusic, wantEffects;
    } rows[] = {
        {40, 300, 40, 300},
        {-1, -1, CBGM::kDefaultVolume, CSoundEffect::kDefaultVolume},
        {0, 0, 0, 0},
        {360, 7, 360, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.music) + "/" + std::to_string(r.effects));
        ResetGameState();
        SaveRecord().SetDefaultSettings();
        SaveRecord().SetSetting(kMusicVolume, r.music);
        SaveRecord().SetSetting(kSoundVolume, r.effects);
        ASSERT_TRUE(SaveSettings());
        ResetGameState();  // only the file remembers them now
        ASSERT_TRUE(StartMainTaskList());
        int track = BGM().Play(PlayMode::Loop, "Kira-Kira Stars");
        ASSERT_GT(track, 0);
        SoundEffect().Request("Attack1");
        MainTaskList().RunFrame();
        EXPECT_TRUE(nullKit->sounds[track].playing);
        EXPECT_EQ(nullKit->sounds[track].volume, r.wantMusic);
        int effect = SoundEffect().effects[0].handle;
        EXPECT_EQ(nullKit->sounds[effect].plays, 1);
        EXPECT_EQ(nullKit->sounds[effect].volume, r.wantEffects);
    }
}

// Once its load has ended in failure, a track is missing at once: Play gives
// -1 without first trying to play it.
TEST_F(GameTest, MusicKnownNotToDecodeIsMissingAtOnce) {
    nullKit->undecodable.insert("data/BGM/kirakirastars.ogg");
    CBGM bgm;
    bgm.Init();
    ASSERT_TRUE(kit().Audio().Ready(bgm.tracks[0].handle));
    EXPECT_TRUE(kit().Audio().Failed(bgm.tracks[0].handle));
    EXPECT_FALSE(kit().Audio().Failed(bgm.tracks[2].handle));
    EXPECT_TRUE(kit().Audio().Failed(-1));
    EXPECT_EQ(bgm.Play(PlayMode::Once, "Kira-Kira Stars"), -1);
    bgm.Draw();
    EXPECT_EQ(bgm.currentHandle, -1);
    int corn = bgm.Play(PlayMode::Loop, "family corn");
    EXPECT_GT(corn, 0);
    bgm.Draw();
    EXPECT_TRUE(bgm.IsPlaying(corn));
    bgm.Finalize();
}
