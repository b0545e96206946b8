#include "Fixture.h"
#include "kernel/Font.h"
#include "kernel/Mouse.h"
#include "kernel/Startup.h"
#include "screens/Button.h"
#include "screens/MessageWindow.h"
#include "screens/Slider.h"
#include "screens/Window.h"

namespace {

struct Step {
    int x, y;
    bool left, right;
};

// Feeds mouse steps through the "mouse" sampling and the button, returning the states.
std::vector<int> Drive(NullKit& k, CButton& b, const std::vector<Step>& steps) {
    std::vector<int> states;
    for (const Step& s : steps) {
        k.mouse = {s.x, s.y, s.left, s.right};
        Mouse().Update();
        b.Update();
        states.push_back(b.state);
    }
    return states;
}

}  // namespace

TEST_F(GameTest, ButtonStateMachine) {
    struct Case {
        const char* what;
        bool rightEnabled;
        std::vector<Step> steps;
        std::vector<int> states;
    };
    // The button covers (100,100)-(150,130).
    const std::vector<Case> cases = {
        {"click", false, {{120, 110, 0, 0}, {120, 110, 1, 0}, {120, 110, 0, 0}, {120, 110, 0, 0}}, {1, 2, 4, 1}},
        {"press then drag off", false, {{120, 110, 0, 0}, {120, 110, 1, 0}, {200, 110, 1, 0}, {200, 110, 0, 0}}, {1, 2, 0, 0}},
        {"press elsewhere, drag on, release", false, {{10, 10, 1, 0}, {120, 110, 1, 0}, {120, 110, 0, 0}}, {0, 0, 1}},
        {"right press without right", false, {{120, 110, 0, 0}, {120, 110, 0, 1}, {120, 110, 0, 0}}, {1, 1, 1}},
        {"both pressed, right wins", true, {{120, 110, 0, 0}, {120, 110, 1, 1}, {120, 110, 0, 0}, {120, 110, 0, 0}}, {1, 3, 5, 1}},
        {"edges inclusive", false, {{150, 130, 0, 0}, {151, 130, 0, 0}}, {1, 0}},
    };
    for (const Case& c : cases) {
        CButton b(100, 100, 50, 30, 10, c.rightEnabled);
        Mouse().Init();
        EXPECT_EQ(Drive(*nullKit, b, c.steps), c.states) << c.what;
    }
    EXPECT_EQ(Canvas().Count(), 0u);  // each button took its draw away
}

TEST_F(GameTest, MouseCountsHeldFramesAndHitsInclusively) {
    Mouse().Init();
    std::vector<int> left;
    for (bool down : {true, true, true, false}) {
        nullKit->mouse = {110, 110, down, false};
        Mouse().Update();
        left.push_back(Mouse().leftFrames);
    }
    EXPECT_EQ(left, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_TRUE(Mouse().Contains(100, 100, 10, 10));
    nullKit->mouse = {111, 100, false, false};
    Mouse().Update();
    EXPECT_FALSE(Mouse().Contains(100, 100, 10, 10));
}

TEST_F(GameTest, SliderKeepsItsSettingWithinTheBar) {
    int setting = 125;
    CSlider s(&setting, 300, 200, 360, 16, "BGM");
    Mouse().Init();
    s.Update();
    EXPECT_EQ(s.knobX + 4 - s.x, 125);  // the knob is centred 125 px from the left
    auto drag = [&](int x, bool down) {
        nullKit->mouse = {x, 205, down, false};
        Mouse().Update();
        s.Update();
    };
    drag(400, true);  // press on the bar
    drag(900, true);  // dragged far past the right end
    EXPECT_EQ(setting, 360);
    EXPECT_EQ(s.knobX, 300 - 4 + 360);
    drag(0, true);
    EXPECT_EQ(setting, 0);
    EXPECT_EQ(s.knobX, 296);
    drag(0, false);
    drag(500, false);  // hovering without a press changes nothing
    EXPECT_EQ(setting, 0);
}

TEST_F(GameTest, SetTextSplitsOnCommasAndOnNewlinesAfterTheLast) {
    CWindow w;
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"A,B,C", {"A", "B", "C"}},
        {"A", {"A"}},
        {"A,B\nC", {"A", "B\nC"}},
        {"A,", {"A", ""}},
        {"A\nB", {"A", "B"}},
    };
    for (const auto& [text, lines] : cases) {
        w.SetText(text);
        EXPECT_EQ(w.lines, lines) << text;
    }
}

TEST_F(GameTest, WindowSpreadsLinesOverItsHeight) {
    ASSERT_TRUE(StartMainTaskList());
    CWindow w(nullptr, 100, 200, 300, 80);
    w.visible = true;
    w.SetText("one,two,three");
    nullKit->texts.clear();
    w.Draw();
    ASSERT_EQ(nullKit->texts.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nullKit->texts[static_cast<size_t>(i)].y, 200 + 20 * (i + 1) - 7);
}

TEST_F(GameTest, MessageWindowShowsFourAndKeepsForty) {
    ASSERT_TRUE(StartMainTaskList());
    CMessageWindow& mw = MessageWindow();
    Canvas().AddDraw(&mw, 3000, "MessageWindow", false);
    EXPECT_EQ(mw.y, 436);
    EXPECT_EQ(mw.h, 72);
    auto shownTexts = [&] {
        nullKit->texts.clear();
        mw.Draw();
        std::vector<std::string> out;
        for (auto& t : nullKit->texts) out.push_back(t.text);
        return out;
    };
    for (int i = 1; i <= 5; ++i) mw.AddMessage("m" + std::to_string(i), true);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"m2", "m3", "m4", "m5"}));
    EXPECT_EQ(nullKit->texts[1].y - nullKit->texts[0].y, 18);
    mw.Hide();
    EXPECT_TRUE(shownTexts().empty());
    mw.AddMessage("m6", true);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"m6"}));
    for (int i = 7; i <= 41; ++i) mw.AddMessage("m" + std::to_string(i), true);
    ASSERT_EQ(mw.lines.size(), 40u);
    EXPECT_EQ(mw.lines.front(), "m2");
    EXPECT_EQ(mw.lines.back(), "m41");
    Canvas().RemoveDraw(&mw);
}

TEST(TextHelpers, NumberFormats) {
    EXPECT_EQ(IntToText(-42), "-42");
    EXPECT_EQ(IntToText2(5), "05");
    EXPECT_EQ(IntToText2(123), "123");
    EXPECT_EQ(FloatToText(59.96f), "60.0");
}
