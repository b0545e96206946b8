// The ending through the real frame loop: its clock, the scenes on the way,
// the cast roll, the skip rule, the settings it hides and the way back to
// the title.
#include <climits>
#include <cmath>

#include "Fixture.h"
#include "kernel/BGM.h"
#include "kernel/Controls.h"
#include "persistence/Gallery.h"
#include "persistence/Save.h"
#include "presentation/AnimationSheet.h"
#include "screens/CharacterBoard.h"
#include "screens/Ending.h"
#include "screens/EndingDraw.h"
#include "screens/Title.h"
#include "screens/TitleDraw.h"

namespace {

constexpr const char* kRWing = "data/BGM/rwing.ogg";
constexpr const char* kBirthday = "data/BGM/tanjobiome.ogg";
constexpr const char* kEndingSky = "data/image/EndingSky.png";
constexpr const char* kSky = "data/image/Sky1.png";
constexpr const char* kHeroine = "data/image/EndingPlayer.png";

class EndingTest : public GameTest {
protected:
    // Settings read at start-up are changed by 'before', then the ending begins.
    CEnding* Start(bool skippable, const std::function<void()>& before = {}) {
        EXPECT_TRUE(StartMainTaskList());
        if (before) before();
        nullKit->mouse = {5, 5, false, false};
        MainTaskList().RemoveTask(FindTitle());
        ending = new CEnding(skippable);
        MainTaskList().AddTask(ending, 10, "エンディング", true);
        return ending;
    }
    // A click, or the confirm of keys or a pad (with nothing to focus it clicks).
    void Press(Device device = Device::Mouse) {
        if (device != Device::Mouse) {
            const int code = device == Device::Pad ? int{kPadA} : int{kKeyEnter};
            nullKit->presses.push_back({device, code, true});
            nullKit->presses.push_back({device, code, false});
            Frame();
            return;
        }
        nullKit->mouse = {480, 270, true, false};
        Frame();
        nullKit->mouse = {480, 270, false, false};
    }
    bool Running() const { return MainTaskList().FindTask("エンディング") != nullptr; }
    // The playing sound of a file, or null.
    NullKit::SoundSlot* Playing(const std::string& path) {
        for (auto& [handle, slot] : nullKit->sounds)
            if (slot.path == path && nullKit->Audio().Playing(handle)) return &slot;
        return nullptr;
    }
    // Runs until R-Wing plays, then moves the music (and so the ending) to time t.
    void MusicTo(int t) {
        // The test moves the clock itself: no pacer sleeping on top of it.
        MainTaskList().RemoveTask(MainTaskList().FindTask("FPS"));
        for (int i = 0; i < 5 && ending->stage == 0; ++i) Frame();
        ASSERT_EQ(ending->stage, 1);
        ASSERT_GT(ending->musicHandle, 0);
        const auto& slot = nullKit->sounds[ending->musicHandle];
        nullKit->clock = std::max(nullKit->clock, slot.startedAt + static_cast<int>(std::ceil(t * 16.666)));
        Frame();
        ASSERT_EQ(ending->endingTime, std::max(t, 0)) << "aimed at " << t;
    }
    std::vector<NullKit::DrawnText> TextsAt(int y) const {
        std::vector<NullKit::DrawnText> out;
        for (const auto& t : nullKit->texts)
            if (t.y == y) out.push_back(t);
        return out;
    }
    bool Centred(const std::string& text, int y) const {
        for (const auto& t : TextsAt(y))
            if (t.text == text && t.x == (960 - nullKit->Fonts().Width(t.font, t.text)) / 2) return true;
        return false;
    }
    CEnding* ending = nullptr;
};

}  // namespace

// The whole timeline on the music's clock: scene, sky, brightness, the
// heroine, the logo, "- CAST -", the story lines, the flashes and "THE END".
TEST_F(EndingTest, TimelineOnTheMusicClock) {
    nullKit->soundLengthMs = 300000;  // R-Wing lasts the whole ending
    Start(false);
    struct Row {
        int t;
        int scene;
        const char* sky;
        int bright;      // of the sky
        int heroBright;  // of the heroine
        int heroX;       // INT_MIN: not checked
        int logoY;       // -1: no logo
        int castY;       // -1: no "- CAST -"
        std::vector<std::pair<const char*, int>> story;
        int flashes;
        bool theEnd;
    };
    const std::vector<Row> rows = {
        {5, 0, kEndingSky, 0, 0, -200, -1, -1, {}, 0, false},
        {100, 0, kEndingSky, 64, 64, -200, -1, -1, {}, 0, false},
        {250,
         0,
         kEndingSky,
         128,
         128,
         -200,
         -1,
         -1,
         {{"頂上の部屋に入ると、冷たい空気が肌を覆った。", 249}, {"中央にほこりを被った箱が置いてある。", 277}},
         0,
         false},
        {400,
         0,
         kEndingSky,
         192,
         192,
         INT_MIN,
         -1,
         -1,
         {{"頂上の部屋に入ると、冷たい空気が肌を覆った。", 249}, {"中央にほこりを被った箱が置いてある。", 277}},
         0,
         false},
        {1000,
         0,
         kEndingSky,
         255,
         255,
         INT_MIN,
         -1,
         -1,
         {{"箱の上には文字が書かれている一枚の紙が乗っていた。", 249},
          {"その文字はかすれていたが、なんとか読むことはできそうだ。", 277}},
         0,
         false},
        {1500,
         1330,
         kEndingSky,
         255,
         255,
         static_cast<int>((1500 - 1330) * 0.53333 - 64),
         -1,
         -1,
         {{"----- この頂に辿り着いた者に　この道具を託す。", 263}},
         0,
         false},
        {2100,
         1330,
         kEndingSky,
         255,
         255,
         static_cast<int>((2100 - 1330) * 0.53333 - 64),
         -1,
         -1,
         {{"どうか、この道具を受け継ぐものが", 263}},
         0,
         false},
        {2400, 2300, kEndingSky, 255, 255, INT_MIN, -1, -1, {{"心優しく、聡明な者であらんことを", 263}}, 0, false},
        {2700, 2630, kEndingSky, 255, 32, 480, 48, -1, {}, 1, false},
        {3000, 2630, kEndingSky, 255, 32, 480, 48, 420, {}, 1, false},
        {13800, 13610, kEndingSky, 255, 32, 480 - (13800 - 13610) * 2, -1, -1, {}, 1, false},
        {14200, 14090, kSky, 255, 255, (14200 - 14090) * 16, -1, -1, {}, 2, false},
        {14450, 14400, kSky, 255, 255, INT_MIN, (135 - 50) * 4, -1, {}, 2, false},
        {14600, 14400, kSky, 255, 255, INT_MIN, 48, -1, {}, 2, false},
        {14800, 14750, kSky, 255, 255, INT_MIN, 48, -1, {}, 2, true},
    };
    for (const Row& r : rows) {
        MusicTo(r.t);
        CEndingDraw* d = ending->endingDraw;
        EXPECT_EQ(d->time, r.t);
        EXPECT_EQ(d->scene, r.scene) << r.t;
        auto skies = nullKit->DrawsOf(r.sky);
        ASSERT_FALSE(skies.empty()) << r.t;
        EXPECT_EQ(nullKit->DrawsOf(r.sky == kSky ? kEndingSky : kSky).size(), 0u) << r.t;
        EXPECT_EQ(skies[0].bright.r, r.bright) << r.t;
        auto hero = nullKit->DrawsOf(kHeroine);
        ASSERT_EQ(hero.size(), 1u) << r.t;
        EXPECT_EQ(hero[0].bright.r, r.heroBright) << r.t;
        if (r.heroX != INT_MIN) {
            EXPECT_EQ(d->heroX, r.heroX) << r.t;
        }
        auto logos = nullKit->DrawsOf("data/image/Logo.png");
        if (r.logoY < 0) {
            EXPECT_TRUE(logos.empty()) << r.t;
        } else {
            ASSERT_EQ(logos.size(), 1u) << r.t;
            EXPECT_EQ(logos[0].y, r.logoY) << r.t;
            EXPECT_EQ(logos[0].x, (960 - 640) / 2);
            EXPECT_EQ(logos[0].bright.r, 255);
        }
        EXPECT_EQ(Centred("- CAST -", 420), r.castY == 420) << r.t;
        for (const auto& [line, y] : r.story) EXPECT_TRUE(Centred(line, y)) << r.t << " " << line;
        size_t storyTexts = 0;
        for (int y : {249, 263, 277}) storyTexts += TextsAt(y).size();
        EXPECT_EQ(storyTexts, r.story.size()) << r.t;
        EXPECT_EQ(d->flashes, r.flashes) << r.t;
        EXPECT_EQ(Centred("THE END", (540 - 14) / 2 + 60), r.theEnd) << r.t;
        EXPECT_EQ(ending->stage, r.t >= 14750 ? 2 : 1);
    }
}

// Entering a scene runs its action once: one flash, the heroine placed once.
TEST_F(EndingTest, SceneEntryActionsRunOnce) {
    nullKit->soundLengthMs = 300000;
    Start(false);
    MusicTo(2640);
    CEndingDraw* d = ending->endingDraw;
    ASSERT_NE(Canvas().FindDraw("Flash"), nullptr);
    EXPECT_EQ(d->heroX, 480);
    d->heroX = 123;
    Frame(40);  // still scene 2630
    EXPECT_EQ(d->scene, 2630);
    EXPECT_EQ(d->flashes, 1);
    EXPECT_EQ(d->heroX, 123);
    EXPECT_EQ(Canvas().FindDraw("Flash"), nullptr);  // faded and gone
    // A jump over several scenes runs each entry passed, in order, once.
    MusicTo(14300);
    EXPECT_EQ(d->flashes, 2);
    EXPECT_TRUE(d->plainSky);
    Frame(20);
    EXPECT_EQ(d->flashes, 2);
}

TEST_F(EndingTest, CastRoll) {
    nullKit->soundLengthMs = 300000;
    Start(false);
    CEndingDraw* d = ending->endingDraw;
    ASSERT_EQ(d->boards.size(), 36u);
    EXPECT_EQ(d->boards[0]->name, "ruz");
    EXPECT_EQ(d->boards[35]->text, "Thank you for Playing!");
    for (int i : {31, 32, 33}) {
        EXPECT_FALSE(d->boards[i]->name.empty()) << i;
        EXPECT_EQ(d->boards[i]->text.rfind("https://", 0), 0u) << i;
    }
    const int t = 5000, roll = static_cast<int>((t - 3280) * 0.49);
    MusicTo(t);
    auto logos = nullKit->DrawsOf("data/image/Logo.png");
    ASSERT_EQ(logos.size(), 1u);
    EXPECT_EQ(logos[0].y, 48 - roll);
    int seen = 0;
    for (size_t i = 0; i < d->boards.size(); ++i) {
        const CCharacterBoard& b = *d->boards[i];
        const int y = 540 + 128 * static_cast<int>(i) - roll;
        if (y < 0 || y > 500) continue;
        ++seen;
        auto names = TextsAt(y), texts = TextsAt(y + 28);
        ASSERT_EQ(names.size(), 1u) << i;
        ASSERT_EQ(texts.size(), 1u) << i;
        EXPECT_EQ(names[0].text, b.name);
        EXPECT_EQ(texts[0].text, b.text);
        if (i % 2 == 0) {
            EXPECT_EQ(names[0].x, 320) << i;
            EXPECT_EQ(texts[0].x, 320) << i;
        } else {
            EXPECT_EQ(names[0].x + nullKit->Fonts().Width(names[0].font, b.name), 640) << i;
            EXPECT_EQ(texts[0].x + nullKit->Fonts().Width(texts[0].font, b.text), 640) << i;
        }
        ASSERT_NE(b.picture, nullptr) << i;
        bool pictured = false;
        for (const auto& img : nullKit->drawn)
            if (img.y == y && img.handle >= 0 && img.w == b.pictureWidth &&
                img.x == (i % 2 == 0 ? 288 - b.pictureWidth : 672))
                pictured = true;
        EXPECT_TRUE(pictured) << i;
    }
    EXPECT_GE(seen, 3);
}

// Every picture's frame cuts its sheet into whole cells, enough for the
// standing loop: the frame is the sheet's real cell, not its transpose.
TEST_F(EndingTest, CastBoardSizesFitTheirSheets) {
    struct Row {
        int appearance;
        const char* heroineSheet;
    } rows[] = {{1, "data/image/player.png"}, {0, "data/image/player_short.png"}};
    for (const Row& r : rows) {
        ResetGameState();
        Start(false, [&] { SaveRecord().SetSetting(kAppearance, r.appearance); });
        CEndingDraw* d = ending->endingDraw;
        int pictured = 0;
        for (size_t i = 0; i < d->boards.size(); ++i) {
            const CCharacterBoard& b = *d->boards[i];
            if (!b.picture) continue;
            ++pictured;
            EXPECT_GE(b.picture->cellCount, 8) << b.name;
            const std::string path = nullKit->ImagePath(b.picture->CellHandle(0));
            int sheet = nullKit->Images().Load(path), w = 0, h = 0;
            ASSERT_TRUE(nullKit->Images().Size(sheet, w, h)) << path;
            EXPECT_EQ(w % b.pictureWidth, 0) << b.name;
            EXPECT_EQ(h % b.pictureHeight, 0) << b.name;
            EXPECT_EQ(h / b.pictureHeight * (w / b.pictureWidth), b.picture->cellCount);
            if (i == 0) {
                EXPECT_EQ(path, r.heroineSheet);
            } else {
                EXPECT_EQ(h, b.pictureHeight) << b.name;  // the enemy sheets are one row of cells
            }
        }
        EXPECT_EQ(pictured, 30);
        // The ones whose cells are taller than wide, among others.
        EXPECT_EQ(d->boards[6]->pictureWidth, 32);  // ジャクマ
        EXPECT_EQ(d->boards[6]->pictureHeight, 64);
        EXPECT_EQ(d->boards[0]->pictureWidth, 48);  // ruz
        EXPECT_EQ(d->boards[0]->pictureHeight, 72);
        EXPECT_EQ(d->boards[24]->pictureWidth, 96);  // ホガミ
        EXPECT_EQ(d->boards[24]->pictureHeight, 128);
    }
}

// What clocks the ending: the playing track, a track that never starts, or
// frames when the track is missing.
TEST_F(EndingTest, EndingClock) {
    struct Row {
        const char* what;
        std::function<void(NullKit&)> setUp;
        int stage;
        int low, high;  // ending time after 300 frames
    } rows[] = {
        {"playing", [](NullKit& k) { k.soundLengthMs = 300000; }, 1, 296, 299},
        {"held", [](NullKit& k) { k.soundLoadFrames = 1 << 30; }, 0, 0, 0},
        {"does not decode", [](NullKit& k) { k.undecodable.insert(kRWing); }, 1, 299, 299},
    };
    for (const Row& r : rows) {
        ResetGameState();
        r.setUp(*nullKit);
        Start(false);
        Frame(300);
        EXPECT_EQ(ending->stage, r.stage) << r.what;
        EXPECT_GE(ending->endingTime, r.low) << r.what;
        EXPECT_LE(ending->endingTime, r.high) << r.what;
        EXPECT_EQ(ending->endingDraw->time, ending->endingTime) << r.what;
        EXPECT_EQ(Playing(kBirthday), nullptr) << r.what;
        nullKit->undecodable.clear();
        nullKit->soundLoadFrames = 0;
    }
}

// Without its music the ending still runs to its end on frames, 60 a second,
// and the second track starts once the ending is over.
TEST_F(EndingTest, MissingMusicRunsOnFrames) {
    nullKit->undecodable.insert(kRWing);
    Start(false);
    Frame(14750);
    EXPECT_EQ(ending->stage, 1);
    EXPECT_EQ(Playing(kBirthday), nullptr);
    Frame();
    EXPECT_EQ(ending->stage, 2);
    EXPECT_EQ(ending->endingDraw->scene, 14750);
    Frame();
    auto* second = Playing(kBirthday);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->mode, PlayMode::Loop);
    Frame(100);
    EXPECT_EQ(second->plays, 1);
}

// R-Wing plays once; when it ends the birthday song loops, started once,
// and the ending goes on by frames.
TEST_F(EndingTest, SecondTrackAfterTheFirst) {
    nullKit->soundLengthMs = 3000;
    Start(false);
    Frame(5);
    ASSERT_NE(Playing(kRWing), nullptr);
    EXPECT_EQ(Playing(kRWing)->mode, PlayMode::Once);
    EXPECT_EQ(Playing(kBirthday), nullptr);
    Frame(200);
    EXPECT_EQ(Playing(kRWing), nullptr);
    auto* second = Playing(kBirthday);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->mode, PlayMode::Loop);
    const int t = ending->endingTime;
    EXPECT_GE(t, 195);
    Frame(100);
    EXPECT_EQ(ending->endingTime, t + 100);  // never back to the start
    EXPECT_EQ(second->plays, 1);
}

// A first clear or a replay cannot be skipped; a later clear can. In stage
// 2 a click always ends it, and the title opens at the logo with the sky going on.
TEST_F(EndingTest, SkipRuleAndTheWayBack) {
    const Device M = Device::Mouse, K = Device::Keyboard, P = Device::Pad;
    struct Row {
        bool skippable;
        int clickAt;
        bool leaves;
        Device device = Device::Mouse;
    } rows[] = {{false, 500, false, M}, {false, 14000, false, M}, {true, 500, true, M}, {false, 14760, true, M},
                {true, 14760, true, M}, {false, 500, false, K},   {true, 500, true, K}, {false, 14760, true, P}};
    for (const Row& r : rows) {
        ResetGameState();
        nullKit->soundLengthMs = 300000;
        Start(r.skippable);
        MusicTo(r.clickAt);
        CEndingDraw* d = ending->endingDraw;
        const int sky = d->skyCount;
        Press(r.device);
        ASSERT_EQ(!Running(), r.leaves) << r.skippable << " at " << r.clickAt << " device "
                                        << static_cast<int>(r.device);
        if (!r.leaves) {
            EXPECT_EQ(MainTaskList().FindTask("タイトル画面"), nullptr);
            continue;
        }
        auto* title = dynamic_cast<CTitle*>(MainTaskList().FindTask("タイトル画面"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->phase, CTitle::kLogo);
        EXPECT_EQ(title->titleDraw->skyScrollX, sky + 1 >= 8 * 960 ? 0 : sky + 1);  // drawn once in that frame
        EXPECT_EQ(Canvas().FindDraw("Ending"), nullptr);
        EXPECT_EQ(Playing(kRWing), nullptr);
        Frame();
        EXPECT_TRUE(Centred("- 左クリックをしてください -", 360));
        EXPECT_EQ(nullKit->DrawsOf("data/image/Logo.png").size(), 1u);
        EXPECT_NE(Playing("data/BGM/kirakirastars.ogg"), nullptr);
    }
}

// The frame-rate and timer displays are hidden during the ending and get
// their values back however it ends.
TEST_F(EndingTest, DisplaysHiddenDuringAndRestoredAfter) {
    struct Row {
        int fps, timer;
        bool byClick;  // else the window closes with the exit sequence
    } rows[] = {{0, 0, true}, {1, 0, true}, {0, 1, false}, {0, 0, false}};
    for (const Row& r : rows) {
        ResetGameState();
        Start(true, [&] {
            SaveRecord().SetSetting(kFpsDisplay, r.fps);
            SaveRecord().SetSetting(kTimerDisplay, r.timer);
        });
        Frame(10);
        EXPECT_EQ(SaveRecord().Setting(kFpsDisplay), 1);
        EXPECT_EQ(SaveRecord().Setting(kTimerDisplay), 1);
        if (r.byClick) {
            Press();
            ASSERT_FALSE(Running());
        } else {
            RunExitSequence();
        }
        EXPECT_EQ(SaveRecord().Setting(kFpsDisplay), r.fps);
        EXPECT_EQ(SaveRecord().Setting(kTimerDisplay), r.timer);
    }
}

TEST_F(EndingTest, EndingSeenIsRecordedAtOnce) {
    ASSERT_FALSE(Gallery().Unlocked(3));
    Start(false);
    EXPECT_TRUE(Gallery().Unlocked(3));
    std::string bytes = testing_support::ReadAll(SavePath("gallery.sav"));
    ASSERT_EQ(bytes.size(), CGallery::kBytes);
    EXPECT_EQ(bytes[CGallery::kFlagsAt + 3], 1);
}
