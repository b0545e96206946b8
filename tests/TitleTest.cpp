// The title screen through the real frame loop: the prologue on the music's
// clock, the logo with its prompt, the menu and where each button leads.
#include <algorithm>
#include <iterator>

#include "Fixture.h"
#include "kernel/BGM.h"
#include "kernel/Mouse.h"
#include "persistence/Gallery.h"
#include "persistence/Save.h"
#include "screens/Title.h"
#include "screens/TitleDraw.h"
#include "screens/TowerInit.h"
#include "ui/Button.h"

namespace {

constexpr const char* kTitleTrack = "data/BGM/kirakirastars.ogg";
constexpr const char* kPrompt = "- 左クリックをしてください -";

class TitleTest : public GameTest {
protected:
    void Start() {
        ASSERT_TRUE(StartMainTaskList());
        nullKit->mouse = {5, 5, false, false};
    }
    CTitle* Title() { return FindTitle(); }
    // One frame with the left button down (a click for the phases).
    void Press(int x = 480, int y = 100) {
        nullKit->mouse = {x, y, true, false};
        Frame();
        nullKit->mouse = {x, y, false, false};
    }
    // Replaces the start-up title by one opening at the given phase.
    CTitle* OpenTitle(int phase, int sky = 0) {
        MainTaskList().RemoveTask(Title());
        auto* t = new CTitle(sky, phase);
        MainTaskList().AddTask(t, 5, "タイトル画面", true);
        return t;
    }
    std::vector<std::string> TextsAt(int y) const {
        std::vector<std::string> out;
        for (const auto& t : nullKit->texts)
            if (t.y == y) out.push_back(t.text);
        return out;
    }
    bool Drawn(const std::string& text, int y) const {
        for (const auto& t : nullKit->texts)
            if (t.text == text && t.y == y && t.x == (960 - nullKit->Fonts().Width(t.font, t.text)) / 2) return true;
        return false;
    }
    bool LogoAt(int x, int y) const {
        for (const auto& d : nullKit->DrawsOf("data/image/Logo.png"))
            if (d.x == x && d.y == y) return true;
        return false;
    }
    int VisibleButtons() {
        int n = 0;
        for (CButton* b : Title()->buttons) n += b->draw->visible;
        return n;
    }
    // Centre of a title button.
    static std::pair<int, int> Centre(int i) {
        static const int xywh[][4] = {{210, 270, 192, 96}, {654, 270, 96, 96},  {432, 270, 192, 96},
                                      {280, 390, 192, 96}, {488, 390, 192, 96}, {432, 510, 96, 32}};
        return {xywh[i][0] + xywh[i][2] / 2, xywh[i][1] + xywh[i][3] / 2};
    }
};

}  // namespace

// Without a click: the seven lines in their windows, centred at y 270, then
// the logo and the prompt once the music has played 2190 frames; a click opens the menu.
TEST_F(TitleTest, PrologueFollowsTheMusicThenTheLogoThenTheMenu) {
    Start();
    CTitle* title = Title();
    ASSERT_NE(title, nullptr);
    ASSERT_GT(title->bgmHandle, 0);
    std::vector<int> firstShown(7, -1), lastShown(7, -1);
    int frames = 0;
    while (title->phase == CTitle::kPrologue && frames < 3000) {
        Frame();
        ++frames;
        const int t = title->prologueTime;
        std::vector<std::string> lines = TextsAt(270);
        int expected = CTitleDraw::LineAt(t);
        if (title->phase != CTitle::kPrologue) break;
        if (expected < 0) {
            EXPECT_TRUE(lines.empty()) << "time " << t;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << "time " << t;
        EXPECT_EQ(lines[0], CTitleDraw::kPrologue[expected]);
        EXPECT_TRUE(Drawn(lines[0], 270)) << "not centred: " << lines[0];
        if (firstShown[expected] < 0) firstShown[expected] = t;
        lastShown[expected] = t;
        // The clock is the track's: position in ms over 16.666, as the title
        // read it before the frame waited (up to a frame) for its slot.
        const auto& slot = nullKit->sounds[title->bgmHandle];
        const int after = static_cast<int>((nullKit->clock - slot.startedAt) / 16.666);
        EXPECT_TRUE(t >= after - 2 && t <= after) << t << " against " << after;
    }
    ASSERT_EQ(title->phase, CTitle::kLogo) << "after " << frames << " frames";
    EXPECT_GE(title->prologueTime, 2190);
    EXPECT_LE(title->prologueTime, 2192);
    EXPECT_NEAR(frames, 2190, 3);  // the music time runs at 60 frames a second
    for (int k = 0; k < 7; ++k) {
        EXPECT_GE(firstShown[k], 90 + 300 * k) << "line " << k;
        EXPECT_LE(firstShown[k], 92 + 300 * k) << "line " << k;
        EXPECT_GE(lastShown[k], 358 + 300 * k) << "line " << k;
        EXPECT_LE(lastShown[k], 360 + 300 * k) << "line " << k;
    }
    Frame();
    EXPECT_TRUE(LogoAt((960 - 640) / 2, 48));
    EXPECT_TRUE(Drawn(kPrompt, 360));
    EXPECT_TRUE(TextsAt(270).empty());
    EXPECT_EQ(VisibleButtons(), 0);
    Press();
    EXPECT_EQ(title->phase, CTitle::kMenu);
    EXPECT_EQ(VisibleButtons(), 6);
    Frame();
    EXPECT_TRUE(LogoAt(160, 48));
    EXPECT_FALSE(Drawn(kPrompt, 360));
}

// What clocks the prologue: the playing track, a track that never starts
// (held at position 0), or frames when the track is missing.
TEST_F(TitleTest, PrologueClock) {
    struct Row {
        const char* what;
        std::function<void(NullKit&)> setUp;
        bool handle;    // a track handle, not -1
        int low, high;  // prologue time after 600 frames
    } rows[] = {
        {"playing", [](NullKit&) {}, true, 597, 601},
        {"held", [](NullKit& k) { k.soundLoadFrames = 1 << 30; }, true, 0, 0},
        {"does not decode", [](NullKit& k) { k.undecodable.insert(kTitleTrack); }, false, 600, 600},
    };
    for (const Row& r : rows) {
        ResetGameState();
        r.setUp(*nullKit);
        Start();
        CTitle* title = Title();
        EXPECT_EQ(title->bgmHandle > 0, r.handle) << r.what;
        EXPECT_EQ(title->bgmHandle == -1, !r.handle) << r.what;
        Frame(600);
        EXPECT_EQ(title->phase, CTitle::kPrologue) << r.what;
        EXPECT_GE(title->prologueTime, r.low) << r.what;
        EXPECT_LE(title->prologueTime, r.high) << r.what;
        nullKit->undecodable.clear();
        nullKit->soundLoadFrames = 0;
    }
}

// A click skips the prologue to the logo; a click in the very frame the
// prologue ends moves two phases, straight to the menu.
TEST_F(TitleTest, ClicksThroughThePrologue) {
    struct Row {
        int pressAfter;  // prologue time before the pressing frame
        int phase;       // phase right after it
    } rows[] = {{0, CTitle::kLogo}, {400, CTitle::kLogo}, {2188, CTitle::kLogo}, {2189, CTitle::kMenu}};
    // Pressed on the open sky, and where the menu's 初心の塔 button comes.
    const int at[][2] = {{480, 100}, {528, 318}};
    for (const auto& xy : at)
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << "pressed at " << xy[0] << "," << xy[1]);
            ResetGameState();
            nullKit->undecodable.insert(kTitleTrack);  // frames clock the prologue
            Start();
            CTitle* title = Title();
            Frame(r.pressAfter);
            ASSERT_EQ(title->prologueTime, r.pressAfter);
            Press(xy[0], xy[1]);
            EXPECT_EQ(title->phase, r.phase) << "pressed after " << r.pressAfter;
            if (r.phase == CTitle::kLogo) {
                EXPECT_TRUE(LogoAt(160, 48));
                EXPECT_TRUE(Drawn(kPrompt, 360));
                EXPECT_EQ(VisibleButtons(), 0);
                Frame(5);
                EXPECT_EQ(title->phase, CTitle::kLogo);  // only a click moves on
                Press(xy[0], xy[1]);
            }
            EXPECT_EQ(title->phase, CTitle::kMenu);
            EXPECT_EQ(VisibleButtons(), 6);
            Frame(2);
            // The same click chose nothing, even over a button.
            EXPECT_EQ(MainTaskList().FindTask("towerOn"), nullptr);
            EXPECT_EQ(MainTaskList().FindTask("初心選択"), nullptr);
            EXPECT_EQ(Title(), title);
            nullKit->undecodable.clear();
        }
}

TEST_F(TitleTest, ReturningOpensTheMenuAtOnce) {
    Start();
    CTitle* title = OpenTitle(CTitle::kMenu);
    Frame();
    EXPECT_EQ(title->phase, CTitle::kMenu);
    EXPECT_EQ(VisibleButtons(), 6);
    EXPECT_TRUE(LogoAt(160, 48));
    EXPECT_FALSE(Drawn(kPrompt, 360));
    EXPECT_TRUE(TextsAt(270).empty());
    EXPECT_EQ(nullKit->DrawsOf("data/image/button/button_main.png").size(), 1u);
}

namespace {
// A suspend file holding her alone, on floor 3.
std::string SuspendWithHer() {
    std::string her(CSave::kUnitRecordBytes, '\0');
    her.replace(0, 6, "Player");
    her[140] = 3;
    return std::string("\1\0\0\0", 4) + her + std::string(CSave::kPoolBytes, '\0');
}
}  // namespace

TEST_F(TitleTest, MainButtonTellsOfASuspendedClimb) {
    struct Row {
        const char* what;
        std::function<void(const std::string&)> make;  // given the save.dat path
        const char* label;
    } rows[] = {
        {"no file", [](const std::string&) {}, ""},
        {"suspended", [](const std::string& p) { testing_support::WriteAll(p, SuspendWithHer()); }, "中断中です！"},
        {"a file without her (set aside)",
         [](const std::string& p) { testing_support::WriteAll(p, std::string(64, 'x')); }, ""},
        {"a folder in its place", [](const std::string& p) { std::filesystem::create_directories(p); }, ""},
    };
    for (const Row& r : rows) {
        ResetGameState();
        std::filesystem::remove_all(SavePath("save.dat"));
        r.make(SavePath("save.dat"));
        Start();
        CTitle* title = OpenTitle(CTitle::kMenu);
        EXPECT_EQ(title->buttons[CTitle::kMain]->draw->label, r.label) << r.what;
        Frame();
        auto texts = TextsAt(270 + (96 - 14 - 4) / 2);
        bool shown = std::find(texts.begin(), texts.end(), std::string("中断中です！")) != texts.end();
        EXPECT_EQ(shown, *r.label != '\0') << r.what;
    }
    std::filesystem::remove_all(SavePath("save.dat"));
}

// Each button: the task it adds (name, and priority between the markers),
// whether the title stays underneath, and whether the game ends.
TEST_F(TitleTest, MenuButtonsLeadToTheirScreens) {
    struct Row {
        int button;
        const char* task;  // "" for none
        int priority;
        bool titleStays;
        bool exits;
    } rows[] = {
        {CTitle::kMain, "towerOn", 4, false, false}, {CTitle::kExit, "", 0, false, true},
        {CTitle::kRecord, "record", 3, true, false}, {CTitle::kOption, "Option", 3, true, false},
        {CTitle::kSub, "初心選択", 4, false, false}, {CTitle::kFlag, "資料週", 4, false, false},
    };
    for (const Row& r : rows) {
        ResetGameState();
        Start();
        OpenTitle(CTitle::kMenu);
        // Markers: an entry of priority p lands after "mp" and before "m(p+1)".
        std::vector<Probe*> markers;
        for (int p = 2; p <= 5; ++p) {
            markers.push_back(new Probe());
            MainTaskList().AddTask(markers.back(), p, testing_support::Numbered("m", p), true);
        }
        Frame();
        auto [x, y] = Centre(r.button);
        nullKit->mouse = {x, y, false, false};
        Frame();
        Press(x, y);
        nullKit->mouse = {x, y, false, false};
        const int exitBefore = MainTaskList().exitRequested;
        EXPECT_EQ(exitBefore, 0);
        if (r.exits) {
            MainTaskList().RunFrame();
            EXPECT_EQ(MainTaskList().exitRequested, 1) << r.button;
            EXPECT_EQ(MainTaskList().Count(), 0u);  // the exit sequence ran
            EXPECT_TRUE(std::filesystem::exists(SavePath("gallery.sav")));
            continue;
        }
        MainTaskList().RunFrame();
        CGameObject* added = MainTaskList().FindTask(r.task);
        ASSERT_NE(added, nullptr) << r.task;
        auto names = MainTaskList().Names();
        auto at = [&](const std::string& n) {
            return std::distance(names.begin(), std::find(names.begin(), names.end(), n));
        };
        EXPECT_GT(at(r.task), at(testing_support::Numbered("m", r.priority))) << r.task;
        EXPECT_LT(at(r.task), at(testing_support::Numbered("m", r.priority + 1))) << r.task;
        EXPECT_EQ(Title() != nullptr, r.titleStays) << r.task;
        if (r.titleStays) {
            EXPECT_EQ(VisibleButtons(), 0) << r.task;
        }
        EXPECT_EQ(MainTaskList().exitRequested, 0);
        if (auto* init = dynamic_cast<CTowerInit*>(added)) {
            EXPECT_EQ(init->floorCount, 100);
            EXPECT_FALSE(init->resume);
        }
    }
}

TEST_F(TitleTest, MainButtonResumesWhenSuspended) {
    testing_support::WriteAll(SavePath("save.dat"), SuspendWithHer());
    Start();
    OpenTitle(CTitle::kMenu);
    Frame();
    auto [x, y] = Centre(CTitle::kMain);
    nullKit->mouse = {x, y, false, false};
    Frame();
    Press(x, y);
    Frame();  // released: the title adds the climb (run from the next frame) and leaves
    auto* init = dynamic_cast<CTowerInit*>(MainTaskList().FindTask("towerOn"));
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->floorCount, 100);
    EXPECT_TRUE(init->resume);
    EXPECT_EQ(Title(), nullptr);
}

// While a modal screen stops the pass above the title, the title's hidden
// buttons take no click.
TEST_F(TitleTest, HiddenButtonsIgnoreClicksUnderAModalScreen) {
    Start();
    CTitle* title = OpenTitle(CTitle::kMenu);
    Frame();
    auto [ox, oy] = Centre(CTitle::kOption);
    Click(ox, oy);
    ASSERT_NE(MainTaskList().FindTask("Option"), nullptr);
    ASSERT_EQ(Title(), title);
    // The overlay's part of the contract: it stops the pass every frame.
    auto* modal = new Probe();
    modal->onUpdate = [] { MainTaskList().stopPass = 1; };
    MainTaskList().AddTask(modal, 3, "modal", true);
    for (int b : {CTitle::kMain, CTitle::kSub, CTitle::kFlag, CTitle::kRecord, CTitle::kExit}) {
        auto [x, y] = Centre(b);
        Click(x, y);
        EXPECT_EQ(VisibleButtons(), 0) << b;
        EXPECT_EQ(nullKit->DrawsOf("data/image/button/button_main.png").size(), 0u);
    }
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(MainTaskList().FindTask("towerOn"), nullptr);
    EXPECT_EQ(MainTaskList().FindTask("初心選択"), nullptr);
    EXPECT_EQ(MainTaskList().FindTask("資料週"), nullptr);
    EXPECT_EQ(MainTaskList().FindTask("record"), nullptr);
    EXPECT_EQ(MainTaskList().exitRequested, 0);
    // Once the overlays close, the menu is back.
    MainTaskList().RemoveTask(modal);
    MainTaskList().RemoveTask(MainTaskList().FindTask("Option"));
    Frame();
    EXPECT_EQ(VisibleButtons(), 6);
}

// The sky: it drifts down in the prologue, the drift is shared by every
// title of the process until the reset, and it scrolls sideways in eighths
// of a pixel after the prologue.
TEST_F(TitleTest, SkyDriftsAndScrolls) {
    Start();
    Frame(200);
    const float drift = TitleSkyOffset();
    EXPECT_NEAR(drift, 200 * 0.05f, 0.01f);
    auto tiles = nullKit->DrawsOf("data/image/Sky1.png");
    ASSERT_EQ(tiles.size(), 2u * 2u);  // 960x1080: two columns, two rows
    for (const auto& d : tiles) {
        EXPECT_EQ(d.x % 960, 0);
        EXPECT_EQ((d.y + static_cast<int>(drift) + 1080) % 1080, 0);
    }
    CTitle* menu = OpenTitle(CTitle::kMenu, 8 * 960 - 5);
    Frame();
    EXPECT_NEAR(TitleSkyOffset(), drift, 1e-4);  // continues, no drift outside the prologue
    EXPECT_EQ(menu->titleDraw->skyScrollX, 8 * 960 - 4);
    tiles = nullKit->DrawsOf("data/image/Sky1.png");
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles[0].x, -(8 * 960 - 4) / 8);
    Frame(4);
    EXPECT_EQ(menu->titleDraw->skyScrollX, 0);  // wrapped
    OpenTitle(CTitle::kPrologue);
    Frame();
    EXPECT_NEAR(TitleSkyOffset(), drift + 0.05f, 1e-3);
    ResetGameState();
    EXPECT_EQ(TitleSkyOffset(), 0.0f);
}

TEST_F(TitleTest, PromptBlinks) {
    Start();
    CTitle* title = OpenTitle(CTitle::kLogo);
    std::string pattern;
    for (int i = 0; i < 300; ++i) {
        Frame();
        pattern += Drawn(kPrompt, 360) ? '1' : '0';
        EXPECT_TRUE(LogoAt(160, 48));
    }
    // blinkCount 1..300: shown while count mod 150 <= 120.
    std::string expected =
        std::string(120, '1') + std::string(29, '0') + std::string(121, '1') + std::string(29, '0') + "1";
    EXPECT_EQ(pattern, expected);
    EXPECT_EQ(title->phase, CTitle::kLogo);
}
