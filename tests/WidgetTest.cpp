/*
 * Drives the mouse, buttons, sliders and text windows without a real screen. The input tests put a
 * sample in nullKit->mouse, call Mouse().Update() and then the widget's Update(), and compare its
 * public fields after that frame. The drawing tests clear nullKit's drawn and texts, call Draw()
 * and compare what was recorded, in order. The mouse and the kit's records are shared state, so a
 * test resets them before it relies on them. The last test checks the number formatting helpers
 * alone.
 */
#include <algorithm>

#include "Fixture.h"
#include "game/Startup.h"
#include "kernel/Font.h"
#include "kernel/Mouse.h"
#include "ui/Button.h"
#include "ui/MessageWindow.h"
#include "ui/Slider.h"
#include "ui/Window.h"

namespace {

// One frame of input: the cursor's place and which buttons are down during it, not which have just
// changed. A press or release shows only as a difference between two steps.
struct Step {
    int x, y;
    bool left, right;
};

// Feeds mouse steps through the "mouse" sampling and the button, returning the states.
std::vector<int> Drive(NullKit& k, CButton& b, const std::vector<Step>& steps) {
    std::vector<int> states;
    for (const Step& s : steps) {
        k.mouse = {s.x, s.y, s.left, s.right};
        // The order matters: the sample must reach Mouse() before the button updates, or the
        // button would answer to the previous step and every expected state would come one frame
        // late.
        Mouse().Update();
        b.Update();
        states.push_back(b.state);
    }
    return states;
}

}  // namespace

// As the cases read, 0 is off the button, 1 hovering, 2 held with left, 3 held with right, and 4
// and 5 the one frame in which a left or right click completes. A click needs a fresh press on the
// button and a release on it. The button pressed first decides the kind: left, then right as well,
// then left up gives 2, 2, 4, while both arriving in one frame give 3.
TEST_F(GameTest, ButtonStateMachine) {
    struct Case {
        const char* what;
        bool rightEnabled;
        std::vector<Step> steps;
        // Drive returns one state per step, so this list must be as long as steps. The vectors are
        // compared whole, and a missing entry fails the case.
        std::vector<int> states;
    };
    // The button covers (100,100)-(150,130).
    const std::vector<Case> cases = {
        {"click", false, {{120, 110, 0, 0}, {120, 110, 1, 0}, {120, 110, 0, 0}, {120, 110, 0, 0}}, {1, 2, 4, 1}},
        {"press then drag off",
         false,
         {{120, 110, 0, 0}, {120, 110, 1, 0}, {200, 110, 1, 0}, {200, 110, 0, 0}},
         {1, 2, 0, 0}},
        {"press elsewhere, drag on, release", false, {{10, 10, 1, 0}, {120, 110, 1, 0}, {120, 110, 0, 0}}, {0, 0, 1}},
        {"right press without right", false, {{120, 110, 0, 0}, {120, 110, 0, 1}, {120, 110, 0, 0}}, {1, 1, 1}},
        {"both pressed, right wins",
         true,
         {{120, 110, 0, 0}, {120, 110, 1, 1}, {120, 110, 0, 0}, {120, 110, 0, 0}},
         {1, 3, 5, 1}},
        {"edges inclusive", false, {{150, 130, 0, 0}, {151, 130, 0, 0}}, {1, 0}},
        {"left and top edges inclusive",
         false,
         {{100, 100, 0, 0}, {99, 100, 0, 0}, {100, 99, 0, 0}, {100, 100, 0, 0}},
         {1, 0, 0, 1}},
        {"right click", true, {{120, 110, 0, 0}, {120, 110, 0, 1}, {120, 110, 0, 0}, {120, 110, 0, 0}}, {1, 3, 5, 1}},
        {"right press elsewhere, drag on, release",
         true,
         {{10, 10, 0, 1}, {120, 110, 0, 1}, {120, 110, 0, 0}},
         {0, 0, 1}},
        {"right press then drag off",
         true,
         {{120, 110, 0, 0}, {120, 110, 0, 1}, {200, 110, 0, 1}, {200, 110, 0, 0}},
         {1, 3, 0, 0}},
        {"left held, then right too: a left click",
         true,
         {{120, 110, 0, 0}, {120, 110, 1, 0}, {120, 110, 1, 1}, {120, 110, 0, 1}, {120, 110, 0, 0}},
         {1, 2, 2, 4, 1}},
        // A tap: the pointer arrives with the press, in one frame.
        {"a tap", false, {{10, 10, 0, 0}, {120, 110, 1, 0}, {120, 110, 0, 0}, {120, 110, 0, 0}}, {0, 2, 4, 1}},
        {"a right tap", true, {{10, 10, 0, 0}, {120, 110, 0, 1}, {120, 110, 0, 0}, {120, 110, 0, 0}}, {0, 3, 5, 1}},
        {"a right tap without right", false, {{10, 10, 0, 0}, {120, 110, 0, 1}, {120, 110, 0, 0}}, {0, 0, 1}},
        {"the press that made the button", false, {{120, 110, 1, 0}, {120, 110, 0, 0}}, {0, 1}},
        {"a second click in the frame after the first",
         false,
         {{120, 110, 0, 0}, {120, 110, 1, 0}, {120, 110, 0, 0}, {120, 110, 1, 0}, {120, 110, 0, 0}},
         {1, 2, 4, 2, 4}},
        {"held one frame outside, then on: no press",
         false,
         {{10, 10, 1, 0}, {120, 110, 1, 0}, {120, 110, 0, 0}},
         {0, 0, 1}},
        {"dragged off and back while held: no click",
         false,
         {{120, 110, 0, 0}, {120, 110, 1, 0}, {200, 110, 1, 0}, {120, 110, 1, 0}, {120, 110, 0, 0}},
         {1, 2, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        // A new button for each case, so that no state is carried over. It is 50 wide and 30 high
        // from (100,100), and as the far edges count, x = 150 is still on it and 151 is off.
        CButton b(100, 100, 50, 30, 10, c.rightEnabled);
        Mouse().Init();
        EXPECT_EQ(Drive(*nullKit, b, c.steps), c.states) << c.what;
    }
    EXPECT_EQ(Canvas().Count(), 0u);  // each button took its draw away
}

TEST_F(GameTest, MouseCountsHeldFramesAndHitsInclusively) {
    Mouse().Init();
    std::vector<int> left;
    // Three updates with the button down count 1, 2, 3, and the first one with it up goes back to
    // 0. A count of 1 therefore marks the frame of a new press.
    for (bool down : {true, true, true, false}) {
        nullKit->mouse = {110, 110, down, false};
        Mouse().Update();
        left.push_back(Mouse().leftFrames);
    }
    EXPECT_EQ(left, (std::vector<int>{1, 2, 3, 0}));
    // The cursor is still at (110,110) from the loop's last sample. That is exactly 100 + 10 on
    // both axes, so the far corner belongs to the box, while x = 111 below is one pixel outside.
    EXPECT_TRUE(Mouse().Contains(100, 100, 10, 10));
    nullKit->mouse = {111, 100, false, false};
    Mouse().Update();
    EXPECT_FALSE(Mouse().Contains(100, 100, 10, 10));
}

TEST_F(GameTest, SliderKeepsItsSettingWithinTheBar) {
    int setting = 125;
    // The slider holds a pointer to setting and writes drags straight into it, so the variable
    // must outlive the slider.
    CSlider s(&setting, 300, 200, 360, 16, "BGM");
    Mouse().Init();
    s.Update();
    EXPECT_EQ(s.knobX + 4 - s.x, 125);  // the knob is centred 125 px from the left
    // Runs one frame with the cursor at height 205, which is inside the bar's 200 to 216. Only x
    // decides whether the cursor is on the bar.
    auto drag = [&](int x, bool down) {
        nullKit->mouse = {x, 205, down, false};
        Mouse().Update();
        s.Update();
    };
    drag(400, true);  // press on the bar
    // 900 - 300 would be 600, so the setting is held at the bar's width, 360. The drag to x = 0
    // below would give -300 and stops at 0.
    drag(900, true);  // dragged far past the right end
    EXPECT_EQ(setting, 360);
    EXPECT_EQ(s.knobX, 300 - 4 + 360);
    drag(0, true);
    EXPECT_EQ(setting, 0);
    EXPECT_EQ(s.knobX, 296);
    // The release happens at x = 0, off the bar, which ends the drag. On the bar it would still be
    // going on in the next frame.
    drag(0, false);
    drag(500, false);  // hovering without a press changes nothing
    EXPECT_EQ(setting, 0);
}

TEST_F(GameTest, ButtonDrawShowsItsState) {
    auto* font = new CFont(14, 1);
    MainTaskList().RegisterObject("defaultfont", font);
    CButton text(100, 100, 50, 30, 10, false);
    CButton image(200, 300, 64, 32, 10, new CSprite("data/image/button/button_main.png"));
    text.SetLabel("OK");
    struct Case {
        int state;
        // States 4 and 5 last a single frame and are drawn like state 0, in white and with frame
        // 0. States 2 and 3 look alike, so the picture does not tell a left press from a right
        // one.
        int r, g, b;  // outline of a text button
        int frame;    // frame of an image button
    };
    const std::vector<Case> cases = {
        {0, 255, 255, 255, 0}, {1, 232, 112, 112, 1}, {2, 232, 232, 0, 2},
        {3, 232, 232, 0, 2},   {4, 255, 255, 255, 0}, {5, 255, 255, 255, 0},
    };
    for (const Case& c : cases) {
        // The states are set by hand and Update() is not called, so the mouse plays no part in
        // what is drawn.
        text.state = image.state = c.state;
        nullKit->drawn.clear();
        nullKit->texts.clear();
        text.draw->Draw();
        image.draw->Draw();
        // The text button records its fill and then its outline, and the image button one picture,
        // in the order of the two Draw() calls. The indexes below rest on this count, so a wrong
        // one must stop the test.
        ASSERT_EQ(nullKit->drawn.size(), 3u) << c.state;
        const auto& fill = nullKit->drawn[0];
        const auto& edge = nullKit->drawn[1];
        const auto& frame = nullKit->drawn[2];
        EXPECT_TRUE(fill.filled && fill.color.r == 0 && fill.color.g == 0 && fill.color.b == 0) << c.state;
        EXPECT_EQ(std::vector<int>({fill.x, fill.y, fill.x2, fill.y2}), std::vector<int>({100, 100, 150, 130}));
        EXPECT_FALSE(edge.filled) << c.state;
        EXPECT_EQ(std::vector<int>({edge.x, edge.y, edge.x2, edge.y2}), std::vector<int>({100, 100, 150, 130}));
        EXPECT_EQ(std::vector<int>({edge.color.r, edge.color.g, edge.color.b}), std::vector<int>({c.r, c.g, c.b}))
            << c.state;
        EXPECT_EQ(frame.kind, NullKit::DrawKind::Rect);
        // The frames lie one below another in the picture, each 32 high: state 2 uses frame 2 and
        // so reads from srcY = 64.
        EXPECT_EQ(std::vector<int>({frame.x, frame.y, frame.srcX, frame.srcY, frame.w, frame.h}),
                  std::vector<int>({200, 300, 0, 32 * c.frame, 64, 32}))
            << c.state;
        ASSERT_EQ(nullKit->texts.size(), 1u);
        // The label is centred across the button by its measured width. Its height is fixed by the
        // font size: 100 + (30 - 14 - 4) / 2 = 106.
        EXPECT_EQ(nullKit->texts[0].x, 100 + (50 - font->Width("OK")) / 2);
        EXPECT_EQ(nullKit->texts[0].y, 100 + (30 - 14 - 4) / 2);
    }
    text.draw->visible = image.draw->visible = false;
    // The last case's records must go first, or the checks for nothing drawn would see them.
    nullKit->drawn.clear();
    nullKit->texts.clear();
    text.draw->Draw();
    image.draw->Draw();
    EXPECT_TRUE(nullKit->drawn.empty());
    EXPECT_TRUE(nullKit->texts.empty());
}

// A drag starts only with a press on the bar (edges inclusive), follows the
// cursor while the button is held, and ends once the cursor is off the bar
// with the button up.
TEST_F(GameTest, SliderDragsOnlyFromAPressOnTheBar) {
    // A mouse sample together with the setting and drag flag expected after it. On the bar the
    // setting is x - 300, so x = 450 gives 150. Inside this test it hides the Step used by Drive.
    struct Step {
        int x, y;
        bool left;
        int setting;
        bool dragging;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // The bar covers (300,200)-(660,216); the setting starts at 125.
    const std::vector<Case> cases = {
        {"press on the bar and drag",
         {{400, 205, 1, 100, 1},
          {450, 205, 1, 150, 1},
          {900, 205, 1, 360, 1},
          {100, 205, 1, 0, 1},
          {100, 205, 0, 0, 0}}},
        {"press beside the bar, then onto it while held",
         {{100, 205, 1, 125, 0}, {400, 205, 1, 125, 0}, {450, 210, 1, 125, 0}, {450, 210, 0, 125, 0}}},
        {"press above the bar, then down onto it while held", {{400, 199, 1, 125, 0}, {400, 205, 1, 125, 0}}},
        {"press below the bar, then up onto it while held", {{400, 217, 1, 125, 0}, {400, 216, 1, 125, 0}}},
        {"a release off the bar ends the drag",
         {{400, 205, 1, 100, 1},
          {700, 205, 1, 360, 1},
          {700, 205, 0, 360, 0},
          {700, 205, 1, 360, 0},
          {500, 205, 1, 360, 0},
          {500, 205, 0, 360, 0}}},
        {"a release on the bar keeps the drag but moves nothing until pressed again",
         {{400, 205, 1, 100, 1},
          {400, 205, 0, 100, 1},
          {500, 205, 0, 100, 1},
          {550, 205, 1, 250, 1},
          {550, 205, 0, 250, 1},
          {700, 205, 0, 250, 0}}},
        {"the drag lasts until the cursor leaves the bar with the button up",
         {{400, 205, 1, 100, 1}, {400, 205, 0, 100, 1}, {100, 205, 1, 0, 1}}},
        {"press on the corners",
         {{300, 200, 1, 0, 1}, {700, 230, 0, 0, 0}, {660, 216, 1, 360, 1}, {700, 230, 0, 360, 0}}},
        {"press just off each edge",
         {{299, 205, 1, 125, 0},
          {299, 205, 0, 125, 0},
          {661, 205, 1, 125, 0},
          {661, 205, 0, 125, 0},
          {400, 199, 1, 125, 0},
          {400, 199, 0, 125, 0},
          {400, 217, 1, 125, 0}}},
    };
    for (const Case& c : cases) {
        int setting = 125;
        CSlider s(&setting, 300, 200, 360, 16, "BGM");
        // Some cases end with the button still down. The one before "press on the corners" does,
        // and that case's first step must count as a new press to start a drag.
        Mouse().Init();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& st = c.steps[i];
            nullKit->mouse = {st.x, st.y, st.left, false};
            Mouse().Update();
            s.Update();
            EXPECT_EQ(setting, st.setting) << c.what << ", step " << i;
            EXPECT_EQ(s.dragging, st.dragging) << c.what << ", step " << i;
            // knobX is the knob's left edge, 4 pixels left of its centre: setting 150 puts it at
            // 300 - 4 + 150 = 446.
            EXPECT_EQ(s.knobX, 296 + std::clamp(setting, 0, 360)) << c.what << ", step " << i;
        }
    }
}

// The knob sits on the setting's pixel for every setting a bar can hold;
// a setting outside the bar is kept as it is, with the knob at the near end.
TEST_F(GameTest, SliderKnobSitsOnTheSetting) {
    Mouse().Init();
    for (int width : {360, 300, 255, 200, 100}) {
        // Goes one step past each end of the bar. With width 100 and setting 101 the knob stops at
        // 50 - 4 + 100 = 146.
        for (int setting = -1; setting <= width + 1; ++setting) {
            // The slider gets a copy, so that the check below can tell whether Update() wrote a
            // clamped value back. It must not do so without a drag.
            int bound = setting;
            CSlider s(&bound, 50, 80, width, 16, "SE");
            s.Update();
            ASSERT_EQ(s.knobX, 50 - 4 + std::clamp(setting, 0, width)) << "width " << width << ", setting " << setting;
            ASSERT_EQ(bound, setting);
        }
    }
    auto* font = new CFont(14, 1);
    MainTaskList().RegisterObject("defaultfont", font);
    int bound = 125;
    CSlider s(&bound, 300, 200, 360, 16, "BGM");
    s.Update();
    nullKit->drawn.clear();
    nullKit->texts.clear();
    s.draw->Draw();
    struct Box {
        int x1, y1, x2, y2;
        bool filled;
        int r;  // black or white
    };
    // In drawing order, since the knob has to cover the track. The track is the middle 4 pixels of
    // the 16 high bar, and the knob spans the bar's full height, 8 wide around 300 + 125 = 425.
    const std::vector<Box> boxes = {
        {300, 206, 660, 210, true, 0},
        {300, 206, 660, 210, false, 255},  // the track
        {421, 200, 429, 216, true, 0},
        {421, 200, 429, 216, false, 255},  // the knob
    };
    ASSERT_EQ(nullKit->drawn.size(), boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto& d = nullKit->drawn[i];
        const Box& b = boxes[i];
        EXPECT_EQ(std::vector<int>({d.x, d.y, d.x2, d.y2, d.filled, d.color.r, d.color.g, d.color.b}),
                  std::vector<int>({b.x1, b.y1, b.x2, b.y2, b.filled, b.r, b.r, b.r}))
            << i;
    }
    ASSERT_EQ(nullKit->texts.size(), 1u);
    EXPECT_EQ(nullKit->texts[0].text, "BGM");
    EXPECT_EQ(nullKit->texts[0].x, 300);
    EXPECT_EQ(nullKit->texts[0].y, 200 - 14 - 4);
}

TEST_F(GameTest, SetTextSplitsOnCommasAndOnNewlinesAfterTheLast) {
    // One window takes all the texts in turn, so SetText must replace the old lines and not add to
    // them. In the cases a newline splits a text without commas but stays inside the piece after a
    // comma, and a trailing comma leaves an empty last line.
    CWindow w;
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"A,B,C", {"A", "B", "C"}}, {"A", {"A"}}, {"A,B\nC", {"A", "B\nC"}}, {"A,", {"A", ""}}, {"A\nB", {"A", "B"}},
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
    // Three lines divide the height into four gaps of 80 / 4 = 20, and each text starts 7 pixels
    // above its division: 213, 233 and 253.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nullKit->texts[static_cast<size_t>(i)].y, 200 + 20 * (i + 1) - 7);
}

TEST_F(GameTest, MessageWindowShowsFourAndKeepsForty) {
    ASSERT_TRUE(StartMainTaskList());
    CMessageWindow& mw = MessageWindow();
    Canvas().AddDraw(&mw, 3000, "MessageWindow", false);
    EXPECT_EQ(mw.y, 436);
    EXPECT_EQ(mw.h, 72);
    // Draws the window afresh and returns just the texts of that drawing. The kit's records stay
    // in place, so the line spacing can be read from them afterwards.
    auto shownTexts = [&] {
        nullKit->texts.clear();
        mw.Draw();
        std::vector<std::string> out;
        for (auto& t : nullKit->texts) out.push_back(t.text);
        return out;
    };
    for (int i = 1; i <= 5; ++i) mw.AddMessage(testing_support::Numbered("m", i), true);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"m2", "m3", "m4", "m5"}));
    // Four lines share the height of 72, which makes 18 for each.
    EXPECT_EQ(nullKit->texts[1].y - nullKit->texts[0].y, 18);
    // Hide() takes the lines off the display but keeps them in the list, so m6 then appears alone.
    mw.Hide();
    EXPECT_TRUE(shownTexts().empty());
    mw.AddMessage("m6", true);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"m6"}));
    for (int i = 7; i <= 41; ++i) mw.AddMessage(testing_support::Numbered("m", i), true);
    // 41 messages have been added and 40 are kept, so only m1 is dropped. Had Hide() emptied the
    // list, it would hold just the 36 from m6 to m41.
    ASSERT_EQ(mw.lines.size(), 40u);
    EXPECT_EQ(mw.lines.front(), "m2");
    EXPECT_EQ(mw.lines.back(), "m41");
    // The window is shared and was put on the canvas by this test, so it is taken off again here.
    Canvas().RemoveDraw(&mw);
}

TEST(TextHelpers, NumberFormats) {
    EXPECT_EQ(IntToText(-42), "-42");
    EXPECT_EQ(IntToText2(5), "05");
    // Two digits are a minimum width: 5 gets a leading zero, and a longer number is not cut.
    EXPECT_EQ(IntToText2(123), "123");
    // One decimal, rounded and not cut off, so 59.96 carries over into the whole part.
    EXPECT_EQ(FloatToText(59.96f), "60.0");
}
