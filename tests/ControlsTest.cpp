// Keys and pad buttons through the kit's presses to the game's actions, and
// the focus that plays the screens' buttons and sliders without a pointer.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Fixture.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "heroine/MagicWindow.h"
#include "kernel/Canvas.h"
#include "kernel/Controls.h"
#include "kernel/Mouse.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "persistence/Save.h"
#include "screens/HandOver.h"
#include "screens/SelectBeginnerTower.h"
#include "screens/Systembar.h"
#include "screens/Title.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/MessageWindow.h"
#include "ui/Slider.h"

namespace {

class ControlsTest : public GameTest {
protected:
    void Press(Device d, int code, bool down = true) { nullKit->presses.push_back({d, code, down}); }
    void Key(int code) {
        Press(Device::Keyboard, code, true);
        Press(Device::Keyboard, code, false);
    }
    // One frame of the mouse task and the widgets, as a screen runs them.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Mouse().Update();
            for (CButton* b : buttons) b->Update();
            for (CSlider* s : sliders) s->Update();
        }
    }
    std::vector<int> Pressed() const {
        std::vector<int> out;
        for (int a = 0; a < kActionCount; ++a)
            if (Controls().Pressed(static_cast<Action>(a))) out.push_back(a);
        return out;
    }
    CButton* Button(int x, int y, int w = 40, int h = 24) {
        owned.push_back(std::make_unique<CButton>(x, y, w, h, 10, true));
        buttons.push_back(owned.back().get());
        return buttons.back();
    }

    std::vector<std::unique_ptr<CButton>> owned;
    std::vector<CButton*> buttons;
    std::vector<CSlider*> sliders;
};

int A(Action a) { return static_cast<int>(a); }

}  // namespace

// Each key and pad button, pressed and let go within one frame, gives its
// action (and only it) in that frame, and makes its device the one in charge.
TEST_F(ControlsTest, EveryKeyAndPadButtonGivesItsAction) {
    const Device K = Device::Keyboard, P = Device::Pad;
    const struct {
        Device device;
        int code;
        bool shift;
        Action action;
    } cases[] = {
        {K, kKeyUp, false, Action::Up},
        {K, kKeyW, false, Action::Up},
        {K, kKeyDown, false, Action::Down},
        {K, kKeyS, false, Action::Down},
        {K, kKeyLeft, false, Action::Left},
        {K, kKeyA, false, Action::Left},
        {K, kKeyRight, false, Action::Right},
        {K, kKeyD, false, Action::Right},
        {K, kKeyEnter, false, Action::Confirm},
        {K, kKeyPadEnter, false, Action::Confirm},
        {K, kKeySpace, false, Action::Confirm},
        {K, kKeyEscape, false, Action::Pause},
        {K, kKeyBackspace, false, Action::Back},
        {K, kKeyX, false, Action::Alt},
        {K, kKeyDelete, false, Action::Alt},
        {K, kKeyTab, false, Action::Next},
        {K, kKeyTab, true, Action::Previous},
        {K, kKeyE, false, Action::Next},
        {K, kKeyQ, false, Action::Previous},
        {K, kKeyPageUp, false, Action::PageUp},
        {K, kKeyPageDown, false, Action::PageDown},
        {K, kKey1, false, Action::Slot1},
        {K, kKey1 + 4, false, static_cast<Action>(A(Action::Slot1) + 4)},
        {K, kKey0, false, Action::Slot10},
        {K, kKey1, true, Action::Forget1},
        {K, kKey0, true, Action::Forget10},
        {K, kKeyEnter, true, Action::Confirm},  // Shift with a key that has no shifted meaning
        {P, kPadUp, false, Action::Up},
        {P, kPadDown, false, Action::Down},
        {P, kPadLeft, false, Action::Left},
        {P, kPadRight, false, Action::Right},
        {P, kPadA, false, Action::Confirm},
        {P, kPadB, false, Action::Back},
        {P, kPadX, false, Action::Alt},
        {P, kPadStart, false, Action::Pause},
        {P, kPadRightShoulder, false, Action::Next},
        {P, kPadLeftShoulder, false, Action::Previous},
        {P, kPadY, false, Action::PageUp},
        {P, kPadBack, false, Action::PageDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "device " << static_cast<int>(c.device) << " code " << c.code
                                        << (c.shift ? " with shift" : ""));
        Controls().Reset();
        Step();
        if (c.shift) Press(Device::Keyboard, kKeyLeftShift);
        Press(c.device, c.code, true);
        Press(c.device, c.code, false);
        if (c.shift) Press(Device::Keyboard, kKeyLeftShift, false);
        Step();
        EXPECT_EQ(Pressed(), std::vector<int>{A(c.action)});
        EXPECT_EQ(Controls().lastDevice, c.device);
        Step();
        EXPECT_EQ(Controls().Frames(c.action), 0);
    }
    // Keys nobody bound give nothing.
    Controls().Reset();
    Key(0x10);  // M
    Step();
    EXPECT_TRUE(Pressed().empty());
}

TEST_F(ControlsTest, HeldActionsCountFramesAndRepeat) {
    Step();
    Press(Device::Keyboard, kKeyDown);
    std::vector<int> repeats;
    for (int f = 1; f <= 40; ++f) {
        Step();
        EXPECT_EQ(Controls().Frames(Action::Down), f);
        if (Controls().Repeated(Action::Down)) repeats.push_back(f);
    }
    EXPECT_EQ(repeats, (std::vector<int>{1, 24, 30, 36}));
    // Two keys of one action: held until both are let go.
    Press(Device::Keyboard, kKeyS);
    Step();
    EXPECT_TRUE(Controls().Pressed(Action::Down));
    Press(Device::Keyboard, kKeyDown, false);
    Step();
    EXPECT_EQ(Controls().Frames(Action::Down), 2);
    Press(Device::Keyboard, kKeyS, false);
    Step();
    EXPECT_EQ(Controls().Frames(Action::Down), 0);
    // Shift let go before the digit: the digit still lets go of the forget.
    Press(Device::Keyboard, kKeyRightShift);
    Press(Device::Keyboard, kKey1 + 2);
    Press(Device::Keyboard, kKeyRightShift, false);
    Step();
    EXPECT_TRUE(Controls().Pressed(static_cast<Action>(A(Action::Forget1) + 2)));
    Press(Device::Keyboard, kKey1 + 2, false);
    Step();
    EXPECT_EQ(Controls().Frames(static_cast<Action>(A(Action::Forget1) + 2)), 0);
    EXPECT_EQ(Controls().Frames(static_cast<Action>(A(Action::Slot1) + 2)), 0);
}

TEST_F(ControlsTest, ThePointerTakesOverWhenItMovesOrPresses) {
    Point(100, 100);
    Step();
    EXPECT_TRUE(nullKit->pointerShown);
    Key(kKeyDown);
    Step();
    EXPECT_TRUE(Controls().Steering());
    EXPECT_FALSE(nullKit->pointerShown);  // the system's pointer hides while keys play
    Step();                               // the pointer still: the keys stay in charge
    EXPECT_TRUE(Controls().Steering());
    Point(101, 100);
    Step();
    EXPECT_EQ(Controls().lastDevice, Device::Mouse);
    EXPECT_TRUE(nullKit->pointerShown);
    Press(Device::Pad, kPadA);
    Step();
    EXPECT_EQ(Controls().lastDevice, Device::Pad);
    EXPECT_FALSE(nullKit->pointerShown);
    Point(101, 100, true);
    Step();
    EXPECT_EQ(Controls().lastDevice, Device::Mouse);
    nullKit->mouse = {300, 200, false, false, true};
    Step();
    EXPECT_EQ(Controls().lastDevice, Device::Touch);
    EXPECT_FALSE(Controls().Steering());
}

// A grid of buttons, a way back and a slider, played with keys alone.
TEST_F(ControlsTest, TheFocusPlaysButtonsAndSlidersWithKeys) {
    CButton* a = Button(100, 100);
    CButton* b = Button(200, 100);
    CButton* c = Button(100, 200);
    CButton* d = Button(200, 200);
    CButton* back = Button(400, 400);
    back->back = true;
    int setting = 100;
    CSlider slider(&setting, 100, 300, 200, 16, "音量");
    sliders.push_back(&slider);
    Point(0, 0);
    Step();
    // The mouse in charge: nothing is steered, nothing focused.
    EXPECT_EQ(Mouse().mouseX, 0);
    Key(kKeyRight);
    Step();  // the first key focuses the target nearest the centre of the screen
    ASSERT_NE(Focus().Focused(), nullptr);
    EXPECT_EQ(Focus().Focused()->owner, back);
    // Each arrow to the nearest target that way (the offset across counts double).
    const struct {
        int key;
        const void* lands;
        int x;  // the pointer rests on the target's centre
    } moves[] = {{kKeyUp, &slider, 200}, {kKeyUp, d, 220}, {kKeyLeft, c, 120},
                 {kKeyLeft, c, 120},     {kKeyUp, a, 120}, {kKeyRight, b, 220}};
    for (const auto& m : moves) {
        Key(m.key);
        Step();
        EXPECT_EQ(Focus().Focused()->owner, m.lands) << "key " << m.key;
        EXPECT_EQ(Mouse().mouseX, m.x);
    }
    EXPECT_EQ(b->state, CButton::kHover);
    // Enter held presses the focused button; let go, it is clicked.
    Press(Device::Keyboard, kKeyEnter);
    Step();
    EXPECT_EQ(b->state, CButton::kLeftHeld);
    Press(Device::Keyboard, kKeyEnter, false);
    Step();
    EXPECT_EQ(b->state, CButton::kLeftClicked);
    // X is the right button on the focus.
    Key(kKeyX);
    Step();
    EXPECT_EQ(b->state, CButton::kRightHeld);
    Step();
    EXPECT_EQ(b->state, CButton::kRightClicked);
    // Backspace (the pad's B) clicks the way back, wherever the focus was.
    Press(Device::Pad, kPadB);
    Step();
    EXPECT_EQ(back->state, CButton::kLeftHeld);
    Press(Device::Pad, kPadB, false);
    Step();
    EXPECT_EQ(back->state, CButton::kLeftClicked);
    // Tab goes round in reading order: a, b, c, d, the slider, back, a.
    std::vector<const void*> order;
    for (int i = 0; i < 6; ++i) {
        Key(kKeyTab);
        Step();
        order.push_back(Focus().Focused()->owner);
    }
    EXPECT_EQ(order, (std::vector<const void*>{a, b, c, d, &slider, back}));
    // The slider: held Left moves its setting down while held, and only then.
    Key(kKeyUp);
    Step();
    ASSERT_EQ(Focus().Focused()->owner, &slider);
    Press(Device::Keyboard, kKeyLeft);
    for (int i = 0; i < 10; ++i) Step();
    Press(Device::Keyboard, kKeyLeft, false);
    Step();
    const int after = setting;
    EXPECT_LT(after, 100);
    EXPECT_GE(after, 100 - 10 * 4);
    Step(5);
    EXPECT_EQ(setting, after);
    EXPECT_EQ(Focus().Focused()->owner, &slider);  // the arrows moved the knob, not the focus
    Press(Device::Keyboard, kKeyRight);
    for (int i = 0; i < 200; ++i) Step();
    Press(Device::Keyboard, kKeyRight, false);
    Step();
    EXPECT_EQ(setting, 200);  // the end of the bar
    // The mouse moves: it is in charge again where it is.
    Point(120, 110);
    Step();
    EXPECT_EQ(Mouse().mouseX, 120);
    EXPECT_EQ(a->state, CButton::kHover);
}

namespace {

// Whole sessions played with keys alone: not one pointer event.
class KeySessionTest : public GameTest {
protected:
    void Key(int code, bool shift = false) {
        if (shift) nullKit->presses.push_back({Device::Keyboard, kKeyLeftShift, true});
        nullKit->presses.push_back({Device::Keyboard, code, true});
        nullKit->presses.push_back({Device::Keyboard, code, false});
        if (shift) nullKit->presses.push_back({Device::Keyboard, kKeyLeftShift, false});
        Frame();
        Frame();
    }
    void Hold(int code, bool down) { nullKit->presses.push_back({Device::Keyboard, code, down}); }
    // From the prologue to the menu, then the main tower (focused with an arrow).
    void ClimbFromTheTitle() {
        Frame(3);
        Key(kKeyEnter);  // the prologue ends
        Key(kKeyEnter);  // the logo gives way to the menu
        ASSERT_NE(FindTitle(), nullptr);
        ASSERT_EQ(FindTitle()->phase, CTitle::kMenu);
        Key(kKeyLeft);  // the focus comes to 初心の塔, nearest the centre, and moves left to the main tower
        Key(kKeyEnter);
        Frame(2);
        ASSERT_EQ(FindTitle(), nullptr);
    }
    CUnitBase* Her() { return FindByKind("Player"); }
    bool UntilHerTurn() {
        for (int i = 0; i < 900; ++i) {
            if (Her() && PlayerTurn(*Her())) return true;
            Frame();
        }
        return false;
    }
    std::vector<std::pair<std::string, int>> Lineup() {
        std::vector<std::pair<std::string, int>> out;
        for (CUnitBase* u : Units()) out.emplace_back(u->status->kindName, u->status->floor);
        return out;
    }
    static bool Logged(const std::string& line) {
        const auto& lines = MessageWindow().lines;
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

}  // namespace

// Into the main tower, walk, cast, forget, look, then suspend from the pause
// bar; the next start resumes the same climb. The pointer never moves.
TEST_F(KeySessionTest, ClimbCastForgetSuspendAndResumeWithKeysAlone) {
    ASSERT_TRUE(StartMainTaskList());
    nullKit->mouse = {5, 5, false, false};
    ClimbFromTheTitle();
    ASSERT_TRUE(UntilHerTurn());
    // A held arrow walks up the tower; let go, she stops.
    Hold(kKeyRight, true);
    for (int i = 0; i < 600 && Her()->status->floor < 3; ++i) Frame();
    Hold(kKeyRight, false);
    Frame();
    ASSERT_TRUE(UntilHerTurn());
    const int floor = Her()->status->floor;
    EXPECT_GE(floor, 3);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(Her()->status->floor, floor);

    CMagicPool* pool = PlayerMagic();
    ASSERT_EQ(pool->Count(), 3);
    const std::string first = pool->At(0)->displayName, second = pool->At(1)->displayName;
    Key(kKey1);  // cast slot 1
    ASSERT_TRUE(UntilHerTurn());
    EXPECT_TRUE(Logged("「" + first + "」を唱えた。"));
    Key(kKey1, true);  // Shift+1 forgets what slot 1 holds now
    ASSERT_TRUE(UntilHerTurn());
    EXPECT_TRUE(Logged("「" + second + "」を忘れた。"));
    EXPECT_EQ(pool->Count(), 1);

    // Tab looks at the magic left: the pointer rests on its slot, so its window opens.
    Key(kKeyTab);
    EXPECT_EQ(Mouse().mouseY, 32);
    EXPECT_EQ(Mouse().mouseX, 180 + 62 + 24);
    // Its window names the keys for it, last.
    const auto* window = dynamic_cast<CMagicWindow*>(Canvas().FindDraw("magicwindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->visible);
    ASSERT_FALSE(window->lines.empty());
    EXPECT_EQ(window->lines.back(), "[1]唱える　[Shift+1]忘れる");
    Key(kKeyBackspace);  // stops looking

    // Esc opens the pause bar's keys on 中断する; Enter asks; Esc answers キャンセル.
    const auto before = Lineup();
    Key(kKeyEscape);
    Key(kKeyEnter);
    auto* bar = dynamic_cast<CSystembar*>(MainTaskList().FindTask(SlotOf(ScreenId::PauseBarMain).name));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->dialog, CSystembar::kSuspendQuestion);
    Key(kKeyEscape);
    EXPECT_EQ(bar->dialog, CSystembar::kClosed);
    Key(kKeyEnter);  // the focus came back to 中断する
    ASSERT_EQ(bar->dialog, CSystembar::kSuspendQuestion);
    Frame();
    ASSERT_NE(Focus().Focused(), nullptr);
    EXPECT_EQ(Focus().Focused()->owner, bar->cancelButton);  // the question opens on キャンセル
    Key(kKeyLeft);                                           // OK
    Hold(kKeyEnter, true);
    Frame();
    Hold(kKeyEnter, false);
    int exitFlag = 0;
    for (int i = 0; i < 5 && exitFlag != 1; ++i) exitFlag = MainTaskList().RunFrame();
    ASSERT_EQ(exitFlag, 1);
    EXPECT_TRUE(std::filesystem::exists(SavePath("save.dat")));

    // The next start: the main tower resumes her climb.
    ResetGameState();
    ASSERT_TRUE(StartMainTaskList());
    nullKit->mouse = {5, 5, false, false};
    ClimbFromTheTitle();
    Frame(2);
    EXPECT_EQ(Lineup(), before);
    EXPECT_EQ(PlayerMagic()->Count(), 1);
    EXPECT_FALSE(std::filesystem::exists(SavePath("save.dat")));
}

namespace {
class PadSessionTest : public KeySessionTest {
protected:
    void Button(int code) {
        nullKit->presses.push_back({Device::Pad, code, true});
        nullKit->presses.push_back({Device::Pad, code, false});
        Frame();
        Frame();
    }
};
}  // namespace

// The same with a pad alone: the d-pad walks, the shoulders look, A casts
// what she looks at, X forgets it, Start opens the pause bar and B answers no.
TEST_F(PadSessionTest, ClimbCastForgetAndSuspendWithAPadAlone) {
    ASSERT_TRUE(StartMainTaskList());
    nullKit->mouse = {5, 5, false, false};
    Frame(3);
    Button(kPadA);
    Button(kPadA);
    ASSERT_EQ(FindTitle()->phase, CTitle::kMenu);
    Button(kPadLeft);
    Button(kPadA);
    Frame(2);
    ASSERT_EQ(FindTitle(), nullptr);
    ASSERT_TRUE(UntilHerTurn());
    nullKit->presses.push_back({Device::Pad, kPadRight, true});
    for (int i = 0; i < 600 && Her()->status->floor < 2; ++i) Frame();
    nullKit->presses.push_back({Device::Pad, kPadRight, false});
    Frame();
    ASSERT_TRUE(UntilHerTurn());
    EXPECT_GE(Her()->status->floor, 2);

    CMagicPool* pool = PlayerMagic();
    ASSERT_EQ(pool->Count(), 3);
    const std::string second = pool->At(1)->displayName, third = pool->At(2)->displayName;
    Button(kPadRightShoulder);  // slot 1
    Button(kPadRightShoulder);  // slot 2
    EXPECT_EQ(Mouse().mouseX, 180 + 62 + 50 + 24);
    const auto* window = dynamic_cast<CMagicWindow*>(Canvas().FindDraw("magicwindow"));
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->lines.empty());
    EXPECT_EQ(window->lines.back(), "[A]唱える　[X]忘れる");
    Button(kPadA);
    ASSERT_TRUE(UntilHerTurn());
    EXPECT_TRUE(Logged("「" + second + "」を唱えた。"));
    const int count = pool->Count();  // two, or three when the blow taught her one
    // Slot 2 holds what was third now; she still looks there.
    Button(kPadX);
    ASSERT_TRUE(UntilHerTurn());
    EXPECT_TRUE(Logged("「" + third + "」を忘れた。"));
    EXPECT_EQ(pool->Count(), count - 1);

    Button(kPadStart);
    Button(kPadA);
    auto* bar = dynamic_cast<CSystembar*>(MainTaskList().FindTask(SlotOf(ScreenId::PauseBarMain).name));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->dialog, CSystembar::kSuspendQuestion);
    Button(kPadB);
    EXPECT_EQ(bar->dialog, CSystembar::kClosed);
    Button(kPadStart);  // back to the climb: the d-pad turns her again
    ASSERT_TRUE(UntilHerTurn());
    ASSERT_EQ(Her()->status->direction, 0);
    Button(kPadLeft);
    EXPECT_EQ(Her()->status->direction, 1);
}

namespace {
// Beginner tower 1 from the title with one device alone: the menu's 初心の塔,
// tower 1 on the select screen, この塔に登る; then walk, and attack whatever
// stands in the way, to the top; tower 1 is marked cleared and the clear's
// click goes back to the select screen.
class BeginnerSessionTest : public KeySessionTest {
protected:
    void Press(Device d, int code) {
        nullKit->presses.push_back({d, code, true});
        nullKit->presses.push_back({d, code, false});
        Frame(2);
    }
    void Hold(Device d, int code, bool down) { nullKit->presses.push_back({d, code, down}); }
    const FocusTarget* Focused() const { return Focus().Focused(); }
    // Moves the focus to the owner with one way's presses, at most n of them.
    bool FocusBy(Device d, int code, const void* owner, int n) {
        for (int i = 0; i < n && !(Focused() && Focused()->owner == owner); ++i) Press(d, code);
        return Focused() && Focused()->owner == owner;
    }
    void ClearTowerOne(Device d) {
        const bool pad = d == Device::Pad;
        const int confirm = pad ? int{kPadA} : int{kKeyEnter};
        const int up = pad ? int{kPadUp} : int{kKeyUp}, left = pad ? int{kPadLeft} : int{kKeyLeft};
        const int right = pad ? int{kPadRight} : int{kKeyRight}, down = pad ? int{kPadDown} : int{kKeyDown};
        ASSERT_TRUE(StartMainTaskList());
        nullKit->mouse = {5, 5, false, false};
        Frame(3);
        Press(d, confirm);  // the prologue ends
        Press(d, confirm);  // the menu
        ASSERT_EQ(FindTitle()->phase, CTitle::kMenu);
        Frame();
        ASSERT_NE(Focused(), nullptr);
        EXPECT_EQ(Mouse().mouseX, 528);  // 初心の塔, nearest the centre
        Press(d, confirm);
        Frame(3);
        auto* select = dynamic_cast<CSelectBeginnerTower*>(MainTaskList().FindTask("初心選択"));
        ASSERT_NE(select, nullptr);
        Frame();
        for (int i = 0; i < 6; ++i) Press(d, up);
        ASSERT_TRUE(FocusBy(d, left, select->stageButtons[0], 6));
        Press(d, confirm);
        ASSERT_EQ(select->selected, 0);
        Frame();
        ASSERT_TRUE(FocusBy(d, down, select->climbButton, 6) || FocusBy(d, right, select->climbButton, 8));
        Press(d, confirm);
        Frame(3);
        ASSERT_EQ(MainTaskList().FindTask("初心選択"), nullptr);
        ASSERT_NE(Her(), nullptr);
        // Up the tower: a held arrow walks; while something blocks her, the
        // confirm (kept until her turn) attacks it.
        bool walking = false;
        for (int i = 0; i < 3000 && TurnChecker().battleOver == 0; ++i) {
            const bool blocked = UnitAt(Her()->status->floor + 1) != nullptr;
            if (blocked && walking) Hold(d, right, false);
            if (!blocked && !walking) Hold(d, right, true);
            walking = !blocked;
            if (blocked && i % 20 == 0) Press(d, confirm);
            Frame();
        }
        if (walking) Hold(d, right, false);
        for (int i = 0; i < 100 && !Logged("初心の塔 No.1を登り切った！"); ++i) Frame();  // after her last walk
        EXPECT_TRUE(Logged("初心の塔 No.1を登り切った！"));
        EXPECT_EQ(SaveRecord().beginnerFlags[0], 1);
        Frame(30);
        Press(d, confirm);  // the clear's click
        Frame(3);
        EXPECT_NE(MainTaskList().FindTask("初心選択"), nullptr);
        EXPECT_EQ(nullKit->mouse.x, 5);  // the pointer never moved
    }
};
}  // namespace

TEST_F(BeginnerSessionTest, TowerOneWithKeysAlone) { ClearTowerOne(Device::Keyboard); }

TEST_F(BeginnerSessionTest, TowerOneWithAPadAlone) { ClearTowerOne(Device::Pad); }
