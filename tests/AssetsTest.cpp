// Every data file the game names exists, decodes, and has its layout.
#include <thread>

#include "Fixture.h"
#include "platform/SdlKit.h"

namespace {

// A sheet has to divide into whole cells of cellW by cellH and give at least minCells of them;
// further cells are allowed.
struct Sheet {
    const char* path;
    int cellW, cellH, minCells;
};

// Sprite sheets: units play cells 0-9 (the heroine up to 19), effects the cells they use.
const Sheet kSheets[] = {
    {"data/image/Player.png", 48, 72, 20},       {"data/image/Player_short.png", 48, 72, 20},
    {"data/image/EndingPlayer.png", 96, 96, 2},  {"data/image/EndingPlayer_short.png", 96, 96, 2},
    {"data/Enemy/Stone.png", 48, 72, 10},        {"data/Enemy/Stone_Short.png", 48, 72, 10},
    {"data/Enemy/Zako.png", 32, 32, 10},         {"data/Enemy/Zakest.png", 32, 32, 10},
    {"data/Enemy/Nomal.png", 32, 64, 10},        {"data/Enemy/ToughGuy.png", 64, 64, 10},
    {"data/Enemy/Flame.png", 32, 32, 10},        {"data/Enemy/Leaf.png", 32, 32, 10},
    {"data/Enemy/RedLeaf.png", 32, 32, 10},      {"data/Enemy/Water.png", 32, 32, 10},
    {"data/Enemy/Enma.png", 64, 48, 10},         {"data/Enemy/Firegod.png", 96, 128, 10},
    {"data/Enemy/teoru.png", 64, 64, 10},        {"data/Enemy/Karegi.png", 48, 64, 10},
    {"data/Enemy/Pixie.png", 64, 72, 10},        {"data/Enemy/bansy.png", 64, 64, 10},
    {"data/Enemy/Nabee.png", 48, 64, 10},        {"data/Enemy/sophino.png", 64, 64, 10},
    {"data/Enemy/mizushino.png", 64, 96, 10},    {"data/Enemy/Kazenin.png", 96, 32, 10},
    {"data/Enemy/Chagy.png", 32, 32, 10},        {"data/Enemy/Puncher.png", 48, 48, 10},
    {"data/Enemy/Tornado.png", 48, 64, 10},      {"data/Enemy/huuma.png", 64, 64, 10},
    {"data/Enemy/Ekiller.png", 64, 64, 10},      {"data/Enemy/Kyuma.png", 48, 48, 10},
    {"data/Enemy/SuperDrain.png", 64, 64, 10},   {"data/Enemy/Lamac.png", 32, 32, 10},
    {"data/Enemy/jakuma.png", 32, 64, 10},       {"data/Enemy/FloorKeeper.png", 128, 96, 10},
    {"data/Enemy/SuperKeeper.png", 128, 96, 10}, {"data/Enemy/LastKeeper.png", 128, 96, 10},
    {"data/effect/Fire.png", 96, 96, 15},        {"data/effect/Fire2.png", 96, 96, 19},
    {"data/effect/Leaf.png", 96, 96, 14},        {"data/effect/Lightning.png", 96, 96, 16},
    {"data/effect/Attack.png", 96, 96, 5},       {"data/effect/Water.png", 96, 96, 7},
    {"data/effect/Poison.png", 32, 32, 4},       {"data/image/Door.png", 64, 128, 2},
    {"data/image/condition.png", 64, 16, 4},     {"data/image/ElementIcon.png", 16, 16, 4},
};

// A nonzero w makes both w and h exact. With w at 0, h is ignored as well and only the minimums
// count.
struct Picture {
    const char* path;
    int w, h;  // exact size; 0 where only a minimum applies (minW, minH below)
    int minW, minH;
};

// The menu button pictures are three times as high as the title's buttons: 288 for a height of 96,
// and 96 for the exit button's 32.
const Picture kPictures[] = {
    {"data/image/floor.png", 0, 0, 64, 48},
    {"data/image/Sky1.png", 0, 0, 960, 540},
    {"data/image/BackGround2.png", 0, 0, 960, 540},
    {"data/image/BackGround_Beginner.png", 0, 0, 960, 540},
    {"data/image/EndingSky.png", 0, 0, 960, 540},
    {"data/image/window/Window1.png", 24, 24, 0, 0},
    {"data/image/window/AchieveWindow.png", 24, 24, 0, 0},
    {"data/image/window/RankWindow.png", 24, 24, 0, 0},
    {"data/image/ActionBar.png", 600, 96, 0, 0},
    {"data/image/button/button_main.png", 192, 288, 0, 0},
    {"data/image/button/button_sub.png", 192, 288, 0, 0},
    {"data/image/button/button_record.png", 192, 288, 0, 0},
    {"data/image/button/button_flag.png", 192, 288, 0, 0},
    {"data/image/button/button_option.png", 96, 288, 0, 0},
    {"data/image/button/button_exit.png", 96, 96, 0, 0},
    {"data/image/RankButton.png", 560, 192, 0, 0},
    {"data/image/Element.png", 0, 0, 32, 32},
    {"data/image/Logo.png", 0, 0, 200, 60},
    {"data/image/icon.png", 0, 0, 32, 32},
    {"data/effect/magic.png", 0, 0, 8, 8},
    {"data/effect/Rangebox.png", 0, 0, 16, 16},
    {"data/effect/Rangebox_OnUnit.png", 0, 0, 16, 16},
};

// Both bounds are in milliseconds and inclusive.
struct Track {
    const char* path;
    int minMs, maxMs;
};

const Track kTracks[] = {
    {"data/BGM/kirakirastars.ogg", 60000, 600000},  // the prologue reads over it for 36.5 s
    {"data/BGM/kirakira.ogg", 30000, 600000},      {"data/BGM/famicorn.ogg", 5000, 60000},  // game over: short
    {"data/BGM/needarling.ogg", 30000, 600000},    {"data/BGM/lordofwarf.ogg", 30000, 600000},
    {"data/BGM/rwing.ogg", 246000, 600000},  // the ending is timed by it for 246 s
    {"data/BGM/tanjobiome.ogg", 30000, 600000},    {"data/BGM/famiconstant.ogg", 20000, 600000},
    {"data/BGM/famiconsmile.ogg", 20000, 600000},  {"data/BGM/famicomparison.ogg", 20000, 600000},
};

// A path added here must be a 16-bit WAV with a peak from 3001 to 32766 and a length from 51 to
// 2999 ms.
const char* const kEffects[] = {
    "data/SE/Attack1.wav",          "data/SE/Attack2.wav",        "data/SE/Damage1.wav",
    "data/SE/Magic1.wav",           "data/SE/Magic2.wav",         "data/SE/LevelUp1.wav",
    "data/SE/GetMagic.wav",         "data/SE/Fire/HyperFire.wav", "data/SE/Fire/FireBall.wav",
    "data/SE/Fire/FireWall.wav",    "data/SE/Fire/SuperFire.wav", "data/SE/Fire/Fire.wav",
    "data/SE/Leaf/LeafSword.wav",   "data/SE/Leaf/Leaf.wav",      "data/SE/Leaf/LeafPoison.wav",
    "data/SE/Leaf/Trick.wav",       "data/SE/Water/Water.wav",    "data/SE/Water/WaterGun.wav",
    "data/SE/Normal/Lightning.wav", "data/SE/Normal/Punch.wav",   "data/SE/Normal/Sealed.wav",
};

// Bits per sample and the peak of a PCM WAV file; false if it is not one.
bool WavFacts(const std::string& b, int& bits, int& peak) {
    // The size field at bytes 4 to 7 is not compared; only the two tags decide.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    // Little-endian reads: the bytes 34 12 (hex) give 0x1234. The unsigned casts keep bytes above
    // 0x7F from turning negative, and the caller must make sure that the bytes exist.
    auto u16 = [&](size_t i) { return static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8; };
    auto u32 = [&](size_t i) { return static_cast<size_t>(u16(i)) | static_cast<size_t>(u16(i + 2)) << 16; };
    bits = 0;
    // -1 stands for no samples read, which sets a file without usable data apart from a silent
    // one, whose peak is 0.
    peak = -1;
    // Walks the chunks, each with a 4-byte tag and a 4-byte size before its body, until less than
    // a whole chunk header is left.
    for (size_t at = 12; at + 8 <= b.size();) {
        size_t size = u32(at + 4);
        // The bit depth sits 14 bytes into the body of the format chunk, so 8 + 14 = 22 from its
        // tag, and two bytes are read there.
        if (b.compare(at, 4, "fmt ") == 0 && at + 24 <= b.size()) bits = u16(at + 22);
        // The format chunk has to come first. Samples met while bits is not 16 are skipped, peak
        // stays at -1 and the function returns false.
        if (b.compare(at, 4, "data") == 0 && bits == 16) {
            // The end is held to the file's size, so a chunk that claims more than is there is not
            // read past the end, and an odd last byte is left out.
            for (size_t i = at + 8; i + 1 < std::min(b.size(), at + 8 + size); i += 2)
                peak = std::max(peak, std::abs(static_cast<int16_t>(u16(i))));
        }
        // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return bits > 0 && peak >= 0;
}

class Assets : public ::testing::Test {
protected:
    // The last argument of 0 keeps a driver already set in the environment, so a run can still
    // choose real video or audio.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        datafiles::SetRoots({HIRYO_SOURCE_DIR});
        // A fatal failure in SetUp keeps the test body from running on a kit that did not start.
        ASSERT_TRUE(k.Init(KitConfig{}));
    }
    void TearDown() override { k.Shutdown(); }
    SdlKit k;
};

}  // namespace

TEST_F(Assets, SheetsHaveTheirCells) {
    for (const Sheet& s : kSheets) {
        int whole = k.Images().Load(s.path);
        int w = 0, h = 0;
        // Must stop the test here: with w and h still at 0 the two remainder checks below would
        // pass for an image that never loaded.
        ASSERT_TRUE(k.Images().Size(whole, w, h)) << s.path;
        EXPECT_EQ(w % s.cellW, 0) << s.path;
        EXPECT_EQ(h % s.cellH, 0) << s.path;
        std::vector<int> cells = k.Images().LoadCells(s.path, s.cellW, s.cellH);
        EXPECT_GE(static_cast<int>(cells.size()), s.minCells) << s.path;
    }
    // The fire columns are plain cuts of Fire.png at (96, 384), (192, 384) and (384, 384).
    int fire = k.Images().Load("data/effect/Fire.png"), w = 0, h = 0;
    ASSERT_TRUE(k.Images().Size(fire, w, h));
    // The cut farthest out starts at 384 and is one 96-pixel cell wide and high, so both sides
    // need 384 + 96 = 480.
    EXPECT_GE(w, 480);
    EXPECT_GE(h, 480);
}

TEST_F(Assets, PicturesHaveTheirSizes) {
    for (const Picture& p : kPictures) {
        int w = 0, h = 0;
        ASSERT_TRUE(k.Images().Size(k.Images().Load(p.path), w, h)) << p.path;
        if (p.w) {
            EXPECT_EQ(w, p.w) << p.path;
            EXPECT_EQ(h, p.h) << p.path;
        } else {
            EXPECT_GE(w, p.minW) << p.path;
            EXPECT_GE(h, p.minH) << p.path;
        }
    }
    int w = 0, h = 0;
    ASSERT_TRUE(k.Images().Size(k.Images().Load("data/image/floor.png"), w, h));
    // The table only sets a minimum for the floor picture; its width has to be exactly 64.
    EXPECT_EQ(w, 64);
}

TEST_F(Assets, MusicDecodesWithItsLength) {
    std::vector<int> handles;
    // All tracks are requested before the first wait, so those that decode in the background can
    // use the time spent waiting for the others.
    for (const Track& t : kTracks) handles.push_back(k.Audio().Load(t.path));
    for (size_t i = 0; i < handles.size(); ++i) {
        const Track& t = kTracks[i];
        ASSERT_GT(handles[i], 0) << t.path;
        // Waits at most 500 times 10 ms, about 5 s for a track. Running out of time is no failure
        // in itself; the length checks still follow.
        for (int wait = 0; wait < 500 && !k.Audio().Ready(handles[i]); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        int length = k.Audio().Length(handles[i]);
        EXPECT_GE(length, t.minMs) << t.path;
        EXPECT_LE(length, t.maxMs) << t.path;
    }
}

TEST_F(Assets, EffectsAreShortUnclipped16BitWavs) {
    for (const char* path : kEffects) {
        std::string bytes;
        ASSERT_TRUE(datafiles::Read(path, bytes)) << path;
        int bits = 0, peak = 0;
        ASSERT_TRUE(WavFacts(bytes, bits, peak)) << path;
        EXPECT_EQ(bits, 16) << path;
        EXPECT_GT(peak, 3000) << path << " is nearly silent";
        // Peaks are absolute values, so a sample at either end of the range fails: 32767 does, and
        // so does -32768, which counts as 32768.
        EXPECT_LT(peak, 32767) << path << " clips";
        int h = k.Audio().Load(path);
        // The same limit of about 5 s as for the music, here for each effect in turn.
        for (int wait = 0; wait < 500 && !k.Audio().Ready(h); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_GT(k.Audio().Length(h), 50) << path;
        EXPECT_LT(k.Audio().Length(h), 3000) << path;
    }
}
