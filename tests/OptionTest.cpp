// The options screen through the real frame loop: its layout and labels,
// live volumes, its three closing paths and its hold on the screens behind it.
#include <algorithm>
#include <array>
#include <functional>
#include <list>
#include <vector>

#include "Fixture.h"
#include "kernel/BGM.h"
#include "kernel/Controls.h"
#include "kernel/SoundEffect.h"
#include "persistence/Bytes.h"
#include "persistence/Save.h"
#include "screens/ControlsPage.h"
#include "screens/Option.h"
#include "ui/Button.h"
#include "ui/Slider.h"
#include "ui/Window.h"

using testing_support::WriteAll;

namespace {

using Toggles = std::array<int, 5>;
constexpr std::array<SettingField, 5> kSwitches = {kFpsDisplay, kTimerDisplay, kElementDisplay, kAppearance,
                                                   kMagicEffects};

using Box = std::array<int, 4>;
Box BoxOf(const CButton& b) { return {b.x, b.y, b.w, b.h}; }

Toggles Switches() {
    Toggles t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = SaveRecord().Setting(kSwitches[i]);
    return t;
}

}  // namespace

class OptionTest : public GameTest {
protected:
    // Starts a session on a settings file with these values (the battle speed
    // as stored), then opens the screen as the title does.
    COption* Open(int music, int effects, const Toggles& toggles, int speed = 0) {
        std::string block(CSave::kSettingsBytes, '\0');
        auto* p = reinterpret_cast<uint8_t*>(block.data());
        bytes::PutI32(p + kMusicVolume, music);
        bytes::PutI32(p + kSoundVolume, effects);
        for (size_t i = 0; i < toggles.size(); ++i) bytes::PutI32(p + kSwitches[i], toggles[i]);
        bytes::PutI32(p + kBattleSpeed, speed);
        WriteAll(SavePath("system.dat"), block);
        EXPECT_TRUE(StartMainTaskList());
        DropTitle();
        BGM().Play(PlayMode::Loop, "キラキラ");
        Frame();
        auto* option = new COption();
        MainTaskList().AddTask(option, 3, "Option", true);
        return option;
    }
    // Drags a slider's knob to offset (the mouse x minus the bar's x), ending with the button held.
    void Drag(int sliderY, int offset) {
        Point(480, sliderY + 8);
        Frame();
        Point(480, sliderY + 8, true);
        Frame();
        Point(300 + offset, sliderY + 8, true);
        Frame();
    }
    void Release() {
        Point(nullKit->mouse.x, nullKit->mouse.y);
        Frame();
        Point(900, 520);
        Frame();
    }
    // The volume the kit plays the current track at.
    int TrackVolume() const {
        auto it = nullKit->sounds.find(BGM().currentHandle);
        return it == nullKit->sounds.end() ? -999 : it->second.volume;
    }
};

TEST_F(OptionTest, AFreshHomeOpensOnTheDefaults) {
    ASSERT_TRUE(StartMainTaskList());
    DropTitle();
    size_t drawsBefore = Canvas().Count();
    auto* option = new COption();
    MainTaskList().AddTask(option, 3, "Option", true);
    Frame();

    const std::vector<std::string> labels = {"FPSを表示 しない ", "タイマーを表示 しない ", "属性を表示　する　",
                                             "（登る前に）雰囲気を 変えない ", "魔法のエフェクトを　見る　"};
    auto drawn = [&](const std::string& text) {
        return std::any_of(nullKit->texts.begin(), nullKit->texts.end(),
                           [&](const NullKit::DrawnText& t) { return t.text == text; });
    };
    for (size_t i = 0; i < labels.size(); ++i) {
        CButton* b = option->toggles[i];
        EXPECT_EQ(b->draw->label, labels[i]) << i;
        EXPECT_TRUE(drawn(labels[i])) << i;
        EXPECT_EQ(BoxOf(*b), (Box{300, 238 + 32 * static_cast<int>(i), 296, 20}));
    }
    const struct {
        CButton* button;
        const char* label;
        int x;
    } texts[] = {{option->okButton, "OK", 360},
                 {option->defaultButton, "デフォルト", 460},
                 {option->cancelButton, "キャンセル", 560}};
    for (const auto& t : texts) {
        EXPECT_EQ(t.button->draw->label, t.label);
        EXPECT_TRUE(drawn(t.label)) << t.label;
        EXPECT_EQ(BoxOf(*t.button), (Box{t.x, 442, 96, 20}));
    }
    EXPECT_TRUE(drawn("BGM"));
    EXPECT_TRUE(drawn("SE"));

    // Both knobs 125 pixels from the left of their 360-pixel bars.
    EXPECT_EQ(option->bgmSlider->y, 142);
    EXPECT_EQ(option->seSlider->y, 206);
    for (CSlider* s : {option->bgmSlider, option->seSlider}) {
        EXPECT_EQ(s->width, 360);
        EXPECT_EQ(s->knobX, 300 - 4 + 125);
    }
    EXPECT_EQ(Canvas().FindDraw("オプション用のウィンドウ"), option->optionWindow);
    EXPECT_TRUE(option->optionWindow->visible);
    const CWindow& w = *option->optionWindow;
    EXPECT_EQ((Box{w.x, w.y, w.w, w.h}), (Box{300, 110, 360, 352}));

    // Closing takes every draw of the screen away.
    Click(400, 452);
    EXPECT_EQ(MainTaskList().FindTask("Option"), nullptr);
    EXPECT_EQ(Canvas().Count(), drawsBefore);
}

TEST_F(OptionTest, NothingBehindRunsWhileItIsOpen) {
    ASSERT_TRUE(StartMainTaskList());
    DropTitle();
    int behind = 0;
    auto* probe = new Probe();
    probe->onUpdate = [&] { ++behind; };
    MainTaskList().AddTask(probe, 4, "behind", true);
    MainTaskList().AddTask(new COption(), 3, "Option", true);
    Frame(10);
    Click(448, 248);  // a switch
    EXPECT_EQ(behind, 0);
    Click(600, 452);  // キャンセル: the closing frame still holds the pass
    EXPECT_EQ(behind, 0);
    Frame();
    EXPECT_EQ(behind, 1);
}

TEST_F(OptionTest, ClosingPaths) {
    enum Op { kDragMusic, kDragEffects, kSwitch, kOk, kDefault, kCancel };
    struct Step {
        Op op;
        int arg;       // the knob offset to drag to, or the switch's index
        int live = 0;  // a drag: the volume the player has at once
    };
    struct Case {
        const char* what;
        int music, effects;  // the settings file's volumes (-1: the players' default 125)
        Toggles opening;
        std::vector<Step> steps;
        int playedMusic, playedEffects;  // the players' volumes afterwards
        int savedMusic, savedEffects;    // the settings' volumes afterwards
        Toggles toggles;
        bool open;
    };
    const std::vector<Case> cases = {
        {"a silenced track comes back on cancel; flipped switches stay",
         -1,
         -1,
         {1, 1, 0, 1, 0},
         {{kDragMusic, -40, 0}, {kSwitch, 0}, {kSwitch, 4}, {kCancel, 0}},
         125,
         125,
         -1,
         -1,
         {0, 1, 0, 1, 1},
         false},
        {"default then cancel keeps the default switches, restores the volumes",
         200,
         50,
         {0, 0, 1, 0, 1},
         {{kDefault, 0}, {kCancel, 0}},
         200,
         50,
         200,
         50,
         {1, 1, 0, 1, 0},
         false},
        {"default stays open and stores nothing yet",
         200,
         50,
         {0, 0, 1, 0, 1},
         {{kDefault, 0}},
         125,
         125,
         200,
         50,
         {1, 1, 0, 1, 0},
         true},
        {"OK stores the edited volumes",
         200,
         50,
         {1, 1, 0, 1, 0},
         {{kDragEffects, 300, 300}, {kSwitch, 2}, {kDragMusic, 500, 360}, {kOk, 0}},
         360,
         300,
         360,
         300,
         {1, 1, 1, 1, 0},
         false},
        {"a switch flipped twice is back",
         -1,
         -1,
         {1, 1, 0, 1, 0},
         {{kSwitch, 3}, {kSwitch, 3}, {kOk, 0}},
         125,
         125,
         125,
         125,
         {1, 1, 0, 1, 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        Open(c.music, c.effects, c.opening);
        Frame();
        for (const Step& s : c.steps) {
            switch (s.op) {
            case kDragMusic:
            case kDragEffects: {
                bool music = s.op == kDragMusic;
                Drag(music ? 142 : 206, s.arg);
                EXPECT_EQ(music ? BGM().volume : SoundEffect().volume, s.live);
                if (music) {
                    EXPECT_EQ(TrackVolume(), s.live);  // the playing track at once
                }
                Release();
                break;
            }
            case kSwitch: Click(448, 248 + 32 * s.arg); break;
            case kOk: Click(400, 452); break;
            case kDefault: Click(500, 452); break;
            case kCancel: Click(600, 452); break;
            }
        }
        EXPECT_EQ(BGM().volume, c.playedMusic);
        EXPECT_EQ(TrackVolume(), c.playedMusic);
        EXPECT_EQ(SoundEffect().volume, c.playedEffects);
        EXPECT_EQ(SaveRecord().Setting(kMusicVolume), c.savedMusic);
        EXPECT_EQ(SaveRecord().Setting(kSoundVolume), c.savedEffects);
        EXPECT_EQ(Switches(), c.toggles);
        EXPECT_EQ(MainTaskList().FindTask("Option") != nullptr, c.open);
    }
}

// The battle speed lives in the settings block's spare bytes: a click takes
// the next speed, デフォルト goes back to 1x, and a value the game does not
// know (a damaged or a newer file) plays at 1x.
TEST_F(OptionTest, TheBattleSpeedButton) {
    struct Case {
        int stored;  // at offset 32 of the file
        int speed;   // what the battle runs at
        const char* label;
    } cases[] = {
        {0, 1, "戦闘の速さ　１倍　"}, {1, 2, "戦闘の速さ　２倍　"},  {2, 4, "戦闘の速さ　４倍　"},
        {3, 1, "戦闘の速さ　１倍　"}, {-1, 1, "戦闘の速さ　１倍　"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ResetGameState();
        COption* option = Open(-1, -1, {1, 1, 0, 1, 0}, c.stored);
        Frame();
        EXPECT_EQ(SaveRecord().BattleSpeed(), c.speed);
        EXPECT_EQ(option->speedButton->draw->label, c.label);
        EXPECT_EQ(BoxOf(*option->speedButton), (Box{300, 398, 296, 20}));
    }
    // From 1x: each click the next speed, round to 1x again.
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        Click(448, 408);
        seen.push_back(SaveRecord().BattleSpeed());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 4, 1, 2}));
    Click(500, 452);  // デフォルト
    EXPECT_EQ(SaveRecord().BattleSpeed(), 1);
    Click(448, 408);
    Click(448, 408);
    Click(400, 452);  // OK
    ASSERT_TRUE(SaveSettings());
    std::string file = testing_support::ReadAll(SavePath("system.dat"));
    ASSERT_EQ(file.size(), CSave::kSettingsBytes);
    EXPECT_EQ(bytes::GetI32(reinterpret_cast<const uint8_t*>(file.data()) + kBattleSpeed), 2);
}

// 操作 opens the controls page over the options, which wait under it; its
// 閉じる or the way back (Esc, Backspace, a pad's B) closes only the page,
// and the next way back cancels the options.
TEST_F(OptionTest, TheControlsPageOpensOverTheOptionsAndClosesAlone) {
    COption* option = Open(200, 50, {1, 1, 0, 1, 0});
    Frame();
    // The focus cursor joins the canvas once keys are used; nothing else stays.
    auto draws = [] {
        std::list<std::string> names = Canvas().Names();
        names.remove("フォーカス");
        return names;
    };
    const std::list<std::string> drawsOpen = draws();
    EXPECT_EQ(BoxOf(*option->controlsButton), (Box{300, 442, 56, 20}));
    auto drawn = [&](const std::string& text) {
        return std::any_of(nullKit->texts.begin(), nullKit->texts.end(),
                           [&](const NullKit::DrawnText& t) { return t.text == text; });
    };
    auto key = [&](Device d, int code) {  // the way back clicks over two frames
        nullKit->presses.push_back({d, code, true});
        nullKit->presses.push_back({d, code, false});
        Frame(2);
    };
    struct Case {
        const char* what;
        std::function<void()> close;
    } cases[] = {
        {"閉じる", [&] { Click(option->controlsPage->closeButton->x + 4, option->controlsPage->closeButton->y + 4); }},
        {"Esc", [&] { key(Device::Keyboard, kKeyEscape); }},
        {"Backspace", [&] { key(Device::Keyboard, kKeyBackspace); }},
        {"B", [&] { key(Device::Pad, kPadB); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(310, 450);
        ASSERT_NE(option->controlsPage, nullptr);
        Frame();
        EXPECT_TRUE(drawn("操作方法"));
        for (const auto& row : CControlsPage::kRows) EXPECT_TRUE(drawn(row.keys)) << row.keys;
        EXPECT_TRUE(drawn(CControlsPage::kPointerLines[1]));
        Click(448, 248);  // a switch, under the page
        EXPECT_EQ(SaveRecord().Setting(kFpsDisplay), 1);
        c.close();
        EXPECT_EQ(option->controlsPage, nullptr);
        Frame();
        EXPECT_FALSE(drawn("操作方法"));
        EXPECT_EQ(draws(), drawsOpen);
        EXPECT_NE(MainTaskList().FindTask("Option"), nullptr);
    }
    key(Device::Keyboard, kKeyEscape);
    EXPECT_EQ(MainTaskList().FindTask("Option"), nullptr);
    EXPECT_EQ(TrackVolume(), 200);
}
