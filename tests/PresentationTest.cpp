// The tower's presentation drawn on the null kit: camera, tower, unit
// drawing and poses, battle display, damage numbers, flash and banner.
#include <cmath>
#include <numbers>

#include "Fixture.h"
#include "battle/Status.h"
#include "battle/Tower.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "heroine/ActionBar.h"
#include "heroine/ActionBarDraw.h"
#include "heroine/DrawMagicRange.h"
#include "heroine/MagicWindow.h"
#include "kernel/Font.h"
#include "kernel/Mouse.h"
#include "kernel/Timer.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "persistence/Save.h"
#include "presentation/AnimationSheet.h"
#include "presentation/DamageDraw.h"
#include "presentation/Effect_DrawDamage.h"
#include "presentation/Effect_DrawLevelUp.h"
#include "presentation/EnemyWindow.h"
#include "presentation/Flash.h"
#include "presentation/FloorDraw.h"
#include "presentation/MoveDraw.h"
#include "presentation/Scroll.h"
#include "presentation/TopPlayerStatusDraw.h"
#include "presentation/TowerDraw.h"
#include "presentation/UnitDraw.h"
#include "ui/Button.h"

namespace {

// The null kit files each draw under the path it was made from, and Draws looks them up by that
// string. These constants have to match the paths the drawing code loads; a mismatch gives an
// empty list, not an error.
constexpr const char* kPlayerImage = "data/image/Player.png";
constexpr const char* kFloorImage = "data/image/floor.png";
constexpr const char* kDoorImage = "data/image/Door.png";
constexpr const char* kSkyImage = "data/image/Sky1.png";
constexpr const char* kBackgroundImage = "data/image/BackGround2.png";
constexpr const char* kConditionImage = "data/image/condition.png";
constexpr const char* kElementImage = "data/image/ElementIcon.png";
constexpr const char* kChartImage = "data/image/Element.png";
constexpr const char* kBox = "data/effect/Rangebox.png";
constexpr const char* kBoxOnUnit = "data/effect/Rangebox_OnUnit.png";

using XY = std::pair<int, int>;
using Rgb3 = std::tuple<int, int, int>;

// Turns a colour into a tuple, so that it can sit inside the larger tuples that compare a whole
// row of text, position and colour at once.
Rgb3 Tuple(KitColor c) { return {c.r, c.g, c.b}; }
const Rgb3 kWhite{255, 255, 255}, kBlue{112, 112, 232}, kRed{232, 112, 112}, kGreen{112, 232, 112};

// Records the blending in force for every text.
struct BlendSpyKit : NullKit {
    // Only declared here: the body creates the two spies below, whose types are not complete yet
    // at this point.
    BlendSpyKit();
    // Starts as the unblended state, None with 255, so a text drawn before the first SetBlend is
    // recorded as plainly drawn.
    BlendMode mode = BlendMode::None;
    int param = 255;
    std::vector<std::pair<BlendMode, int>> textBlends;
};
// Notes the blending in the kit before passing the call on, so that the null screen's own
// bookkeeping goes on working.
struct BlendSpyScreen : NullScreen {
    explicit BlendSpyScreen(BlendSpyKit& spy) : NullScreen(spy), spy(spy) {}
    void SetBlend(BlendMode m, int p) override {
        spy.mode = m;
        spy.param = p;
        NullScreen::SetBlend(m, p);
    }
    // Refers back to the kit that receives this screen through Use. The screen must not be used
    // once that kit is gone.
    BlendSpyKit& spy;
};
// A text carries no blending of its own, so each Draw pairs it with whatever mode and parameter
// the screen spy noted last.
struct BlendSpyFonts : NullFonts {
    explicit BlendSpyFonts(BlendSpyKit& spy) : NullFonts(spy), spy(spy) {}
    void Draw(int font, int x, int y, const std::string& text, KitColor color) override {
        spy.textBlends.emplace_back(spy.mode, spy.param);
        NullFonts::Draw(font, x, y, text, color);
    }
    BlendSpyKit& spy;
};
// Replaces the plain null screen and fonts that the base constructor has left in place; from here
// on both report to this kit.
BlendSpyKit::BlendSpyKit() {
    Use(std::make_unique<BlendSpyScreen>(*this));
    Use(std::make_unique<BlendSpyFonts>(*this));
}

// A unit on the tower that owns its status.
struct TestUnit : CUnitBase {
    // Ten HP and power 1. The act phase sets the side: 0 stands with the heroine, 1 is an enemy, 2
    // a statue, as the range preview cases use them.
    TestUnit(int actPhase, int element = kNoElement) { status = new CStatus(10, 1, actPhase, element); }
    ~TestUnit() override { delete status; }
    // The status learns its floor only here, so startFloor has to be set before Init runs.
    void Init() override { status->floor = startFloor; }
};

// Shared set-up and helpers for drawing single frames. The helpers read what the null kit
// recorded, which covers the latest frame, so a test has to look before it draws the next one.
class PresentationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        MainTaskList().RegisterObject("defaultfont", new CFont());
    }
    void TearDown() override {
        // Units go before the base fixture takes its own state down; each TestUnit deletes its
        // status with it.
        ClearUnits();
        GameTest::TearDown();
    }

    // Draws one frame without running any task. Whatever a unit's own update would do between
    // frames, such as clearing hidden, a test has to do by hand.
    static void Frame() { Canvas().DrawAll(); }
    static void AddTower(int floors) { MainTaskList().RegisterObject("tower", new CTower(floors, 0, 0)); }
    // The camera sits on layer 0, ahead of the units on 1500. It therefore reads where the
    // player's drawing stood in the previous frame, which is why it trails a walk by one frame.
    static CScroll* AddCamera() {
        auto* camera = new CScroll();
        Canvas().AddDraw(camera, 0, "scroll", true);
        return camera;
    }
    // A unit drawing over a player sheet, added under the given name.
    static CUnitDraw* AddUnitDraw(CStatus* status, const std::string& name = "playerdraw") {
        // The drawing takes the sheet with it when it goes, but the status stays the caller's. A
        // status on the stack must outlive the drawing, so such tests empty the canvas before it
        // leaves scope.
        auto* sheet = new CAnimationSheet(kPlayerImage, 48, 72);
        // The sprite is placed from these two: on a tile 64 wide a 48-wide cell starts (64 - 48) /
        // 2 = 8 to the right, and its 72 rows end on the tile's top edge.
        status->spriteWidth = sheet->cellWidth;
        status->spriteHeight = sheet->cellHeight;
        auto* draw = new CUnitDraw(status, sheet);
        Canvas().AddDraw(draw, 1500, name, true);
        return draw;
    }
    // Gives back the status of the placed unit, or null after a reported failure, so callers that
    // read it assert first. The unit owns the status: the pointer is dead once the unit is
    // removed.
    static CStatus* Place(int floor, int actPhase, const std::string& kind = "Dummy") {
        CUnitBase* unit = PlaceUnit(new TestUnit(actPhase), floor, kind);
        EXPECT_NE(unit, nullptr) << "floor " << floor;
        return unit ? unit->status : nullptr;
    }
    std::vector<NullKit::DrawnImage> Draws(const std::string& path) const { return nullKit->DrawsOf(path); }
    static std::vector<XY> Positions(const std::vector<NullKit::DrawnImage>& draws) {
        std::vector<XY> out;
        for (const auto& d : draws) out.emplace_back(d.x, d.y);
        return out;
    }
    // The texts of the frame drawn with a font of that size.
    std::vector<NullKit::DrawnText> TextsOfSize(int size) const {
        // A recorded text knows its font handle but not the size, so the size is read back from
        // the width of one letter. The null fonts make a letter half the size wide: 12 points give
        // 6, 32 points give 16.
        std::vector<NullKit::DrawnText> out;
        for (const auto& t : nullKit->texts)
            if (nullKit->Fonts().Width(t.font, "a") == size / 2) out.push_back(t);
        return out;
    }
    // Returns the first match or null. The pointer leads into the kit's list for this frame and
    // does not survive the next one.
    const NullKit::DrawnText* Text(const std::string& text) const {
        for (const auto& t : nullKit->texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    // Keeps the drawing order and mixes filled boxes with outlines. A gauge adds three in a fixed
    // order: the black ground, the white rim, then the coloured bar.
    std::vector<NullKit::DrawnImage> Boxes() const {
        std::vector<NullKit::DrawnImage> out;
        for (const auto& d : nullKit->drawn)
            if (d.kind == NullKit::DrawKind::Box) out.push_back(d);
        return out;
    }
};

// ---- Camera and tower -------------------------------------------------------

TEST_F(PresentationTest, CameraKeepsThePlayerAtTheScreenPointAndTheTowerFollows) {
    AddTower(100);
    CScroll* camera = AddCamera();
    // The first argument picks the background picture, the second is the floor with the entrance
    // door.
    Canvas().AddDraw(new CTowerDraw(0, 1), 1, "塔の描画", true);
    CStatus player(10, 1, 0, kNoElement);
    player.floor = 1;
    CUnitDraw* draw = AddUnitDraw(&player);
    Frame();

    // Floor n lies at (64n, 8 x (floors - n)) on the tower, so floor 1 of 100 is at (64, 792).
    EXPECT_EQ(XY(draw->x, draw->y), XY(64, 792));
    // The offset is the player's place minus the fixed screen point (480, 360): 64 - 480 = -416
    // and 792 - 360 = 432. Everything on the tower is drawn at its own place minus this offset.
    EXPECT_EQ(XY(camera->offsetX, camera->offsetY), XY(-416, 432));
    auto floors = Draws(kFloorImage);
    ASSERT_EQ(floors.size(), 100u);  // every tile, visible or not
    // A tile's top edge is 48 above its floor's point: 792 - 432 - 48 = 312. Floor 100 has the
    // point (6400, 0) and so lands at -48 - 432.
    EXPECT_EQ(XY(floors[0].x, floors[0].y), XY(480, 312));
    EXPECT_EQ(XY(floors[99].x, floors[99].y), XY(6400 + 416, -48 - 432));
    // The player's sprite stands on the tile: centred, feet on its top edge.
    EXPECT_EQ(XY(player.screenX, player.screenY), XY(488, 312 - 72));
    EXPECT_EQ(XY(player.cellX, player.cellY), XY(480, 312));

    // Doors: the entrance on floor 1, the top one on floor 100, both the first cell.
    auto doors = Draws(kDoorImage);
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(XY(doors[0].x, doors[0].y), XY(480, 312 - 128));
    EXPECT_EQ(XY(doors[1].x, doors[1].y), XY(6400 + 416, -176 - 432));
    for (const auto& d : doors) EXPECT_EQ(std::make_tuple(d.srcX, d.srcY, d.w, d.h), std::make_tuple(0, 0, 64, 128));

    // The sky ignores the camera; the background moves at half its speed.
    EXPECT_EQ(Positions(Draws(kSkyImage)), (std::vector<XY>{{0, 0}, {960, 0}}));
    auto background = Positions(Draws(kBackgroundImage));
    // Nine pictures in three rows of three, 960 x 540 apart and begun one picture up and to the
    // left. They reach from (-752, -756) to beyond the far corner of the window, which leaves no
    // gap at this offset.
    ASSERT_EQ(background.size(), 9u);
    EXPECT_EQ(background[0], XY(-960 + 208, -540 - 216));  // -416 rem 1920 = -416; 432 rem 1080 = 432
    EXPECT_EQ(background[8], XY(-752 + 1920, -756 + 1080));

    // A walk of one floor: the camera follows one frame behind the glide.
    player.floor = 2;
    // This frame only notices the new floor and starts the glide; the drawing itself moves from
    // the next frame on.
    Frame();
    std::vector<XY> offsets;
    for (int i = 0; i < 18; ++i) {
        Frame();
        offsets.emplace_back(camera->offsetX, camera->offsetY);
    }
    EXPECT_EQ(offsets[0], XY(-416, 432));  // the drawing had not moved yet in the previous frame
    // One glide step is 4 right and half a pixel up: 64 + 4 - 480 = -412, and 791.5 is cut to 791,
    // less 360 gives 431.
    EXPECT_EQ(offsets[1], XY(-412, 431));
    EXPECT_EQ(offsets.back(), XY(128 - 480, 784 - 360));
}

TEST_F(PresentationTest, TopDoorShowsTheSecondCellWhileTheLastKeeperStands) {
    AddTower(10);
    Canvas().AddDraw(new CTowerDraw(1, 3), 1, "塔の描画", true);
    Frame();
    auto doors = Draws(kDoorImage);
    ASSERT_EQ(doors.size(), 2u);
    // Floor 3 of 10 lies at (192, 56). A door is 128 high and stands on the tile edge 48 above
    // that point, so 176 comes off: 56 - 176 = -120.
    EXPECT_EQ(XY(doors[0].x, doors[0].y), XY(192, 8 * 7 - 176));  // entrance on floor 3, no camera
    EXPECT_EQ(doors[1].srcX, 0);
    EXPECT_TRUE(Draws(kBackgroundImage).empty());
    EXPECT_EQ(Draws("data/image/BackGround_Beginner.png").size(), 9u);

    // The door looks for a unit of this kind at each draw, so placing or removing the keeper shows
    // in the very next frame.
    CStatus* keeper = Place(10, 1, "LastKeeper");
    ASSERT_NE(keeper, nullptr);
    Frame();
    EXPECT_EQ(Draws(kDoorImage)[1].srcX, 64);
    RemoveUnit(FindByKind("LastKeeper"));
    Frame();
    EXPECT_EQ(Draws(kDoorImage)[1].srcX, 0);
}

TEST_F(PresentationTest, SkyDriftsAPixelEveryEightFramesAndRepeats) {
    AddTower(2);
    auto* tower = new CTowerDraw(0, 1);
    Canvas().AddDraw(tower, 1, "塔の描画", true);
    std::vector<int> xs;
    int highest = 0;
    // One whole cycle and a frame more. Frame f shows the sky at -(f / 8) in whole pixels: frame 7
    // gives 0, frame 8 gives -1, frame 7679 gives -959, and frame 7680 is the single one at -960
    // before the counter starts over.
    for (int f = 1; f <= 8 * 960 + 1; ++f) {
        Frame();
        highest = std::max(highest, tower->skyCounter);
        // Keeps 17 frames from the start and 3 from the end, the 20 values of the expected list;
        // the long middle is covered by the highest counter value only.
        if (f <= 17 || f >= 8 * 960 - 1) xs.push_back(Draws(kSkyImage)[0].x);
    }
    // Frames 1..7 at 0, 8..15 at -1, 16..17 at -2; the last frames of the cycle at -959, then back at 0.
    std::vector<int> expected = {0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -2, -2, -959, -960, 0};
    EXPECT_EQ(xs, expected);
    EXPECT_EQ(highest, 8 * 960 - 1);  // reaches 8 x 960 only inside the draw that resets it
}

TEST_F(PresentationTest, FloorCounterTakesTwoPlacesAndPutsTheFBehind) {
    CStatus player;
    auto* counter = new CFloorDraw(&player);
    Canvas().AddDraw(counter, 3000, "floordraw", true);
    struct Case {
        int floor;
        const char* text;
    };
    for (const Case& c : {Case{9, " 9"}, Case{10, "10"}, Case{100, "100"}}) {
        player.floor = c.floor;
        Frame();
        ASSERT_EQ(nullKit->texts.size(), 2u) << c.floor;
        const auto& f = nullKit->texts[0];
        const auto& number = nullKit->texts[1];
        // The F is placed at the number's width alone, without the 8 the number is moved in by:
        // two places of 16 put it at 32 for both \" 9\" and \"10\", three put it at 48 for
        // \"100\".
        int width = nullKit->Fonts().Width(number.font, c.text);
        EXPECT_EQ(std::make_tuple(f.text, f.x, f.y), std::make_tuple(std::string("F"), width, 18)) << c.floor;
        EXPECT_EQ(std::make_tuple(number.text, number.x, number.y), std::make_tuple(std::string(c.text), 8, 8));
        EXPECT_EQ(nullKit->Fonts().Width(number.font, "a"), 16);  // the 32-point font
    }
}

// ---- Animation sheet --------------------------------------------------------

TEST_F(PresentationTest, SheetShowsTheFirstCellOneFrameLongerAndLoops) {
    CAnimationSheet sheet(kPlayerImage, 48, 72);
    EXPECT_EQ(std::make_tuple(sheet.cellWidth, sheet.cellHeight, sheet.cellCount), std::make_tuple(48, 72, 20));
    // A new sheet holds a placeholder named NULL, which Find also hands back for a name it does
    // not know.
    EXPECT_EQ(sheet.CurrentName(), "NULL");

    // Plays the sheet for some frames and lists the cell each one showed, or -99 when nothing was
    // drawn. The screen is cleared each time so that the last recorded draw belongs to this step.
    auto cells = [&](int frames, std::vector<int>* results = nullptr) {
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            nullKit->Screen().Clear();
            int r = sheet.Step(10, 20, false);
            if (results) results->push_back(r);
            shown.push_back(nullKit->drawn.empty() ? -99 : nullKit->drawn.back().cell);
        }
        return shown;
    };
    std::vector<int> results;
    EXPECT_EQ(cells(2, &results), (std::vector<int>{0, 0}));  // the placeholder stands still
    // Step answers -1 for the placeholder, 0 while an animation runs and 1 once a one-shot has
    // come to its end.
    EXPECT_EQ(results, (std::vector<int>{-1, -1}));

    // First cell, number of cells, frames per cell, name: cells 2 and 3 for 8 frames each. The
    // extra frame comes only after the start: 9 + 8, then 8 + 8, which makes the 33 frames played
    // below.
    sheet.Add(2, 2, 8, "two");
    sheet.Set(sheet.Find("two"), true);
    std::vector<int> expected;
    expected.insert(expected.end(), 9, 2);
    expected.insert(expected.end(), 8, 3);
    expected.insert(expected.end(), 8, 2);
    expected.insert(expected.end(), 8, 3);
    EXPECT_EQ(cells(33), expected);

    // Setting the current animation again does not restart it.
    sheet.Set(sheet.Find("two"), true);
    EXPECT_EQ(cells(1), (std::vector<int>{2}));
    // Cell 2 would show after a restart as well, so the tick is what tells the two apart.
    EXPECT_EQ(sheet.tick, 2);

    // A one-shot ends in the frame that shows its last cell for the last time.
    sheet.Add(4, 2, 3, "once");
    sheet.Set(sheet.Find("once"), false);
    results.clear();
    // Two cells of 3 frames and the extra one end at frame 7. Stepping on shows cell 6, which is
    // not part of this animation, so whoever plays a one-shot has to switch away at the first 1.
    EXPECT_EQ(cells(9, &results), (std::vector<int>{4, 4, 4, 4, 5, 5, 5, 6, 6}));
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1}));

    // An animation running past the sheet shows its last cell; one starting past it is never added.
    sheet.Add(18, 5, 1, "long");
    sheet.Add(20, 2, 1, "outside");
    EXPECT_EQ(sheet.Find("outside").name, "NULL");
    sheet.Set(sheet.Find("long"), true);
    // The sheet ends at cell 19, so the animation's cells 20 to 22 are held at 19 instead of
    // reading past the image.
    EXPECT_EQ(cells(7), (std::vector<int>{18, 18, 19, 19, 19, 19, 19}));
    // An unknown name is no error: Find gives the placeholder, and setting it puts the sheet back
    // on its standing cell 0.
    sheet.Set(sheet.Find("missing"), true);
    EXPECT_EQ(sheet.CurrentName(), "NULL");
    EXPECT_EQ(cells(1), (std::vector<int>{0}));
}

TEST_F(PresentationTest, SheetOfAMissingImageHasNoCellsAndDrawsNothing) {
    CAnimationSheet sheet("data/image/NoSuchSheet.png", 32, 32);
    EXPECT_EQ(sheet.cellCount, 0);
    // With no cells even a start at 0 lies past the sheet, so the same rule that refused the start
    // at 20 above refuses this one. The sheet stays on the placeholder, and Step draws nothing.
    sheet.Add(0, 4, 4, "Playing");
    EXPECT_EQ(sheet.Find("Playing").name, "NULL");
    EXPECT_EQ(sheet.Step(0, 0, false), -1);
    EXPECT_TRUE(nullKit->drawn.empty());
}

// ---- Unit drawing and poses -------------------------------------------------

TEST_F(PresentationTest, GlideMovesSixteenStepsAndEndsExactlyOnTheNewFloor) {
    AddTower(20);
    CStatus unit(10, 1, 1, kNoElement);
    unit.floor = 5;
    CUnitDraw* draw = AddUnitDraw(&unit, "unitdraw");
    Frame();
    EXPECT_EQ(XY(draw->x, draw->y), XY(320, 120));

    unit.floor = 6;  // a displacement: no walking poses
    // The glide appears in the frame that sees the floor change, without moving yet. It goes from
    // (320, 120) to (384, 112) in 16 steps, hence 64 / 16 = 4 and -8 / 16 = -0.5.
    Frame();
    auto* glide = dynamic_cast<CMoveDraw*>(Canvas().FindDraw("移動描画"));
    ASSERT_NE(glide, nullptr);
    EXPECT_EQ(std::make_tuple(glide->startX, glide->startY, glide->targetX, glide->targetY),
              std::make_tuple(320, 120, 384, 112));
    EXPECT_EQ(glide->stepX, 4.0f);
    EXPECT_EQ(glide->stepY, -0.5f);

    std::vector<XY> path;
    // Sixteen steps and a closing frame that puts the drawing on the exact target and removes the
    // glide. The glide pointer is dead after this loop, so the end is checked by name.
    for (int i = 0; i < 17; ++i) {
        Frame();
        path.emplace_back(draw->x, draw->y);
        EXPECT_EQ(unit.screenX, draw->x + 8);  // drawn at the new position in the same frame
        EXPECT_FALSE(unit.walkBusy);
        EXPECT_EQ(draw->sheet->CurrentName(), "Standing");
    }
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(path[static_cast<size_t>(k - 1)], XY(320 + 4 * k, static_cast<int>(120 - 0.5 * k))) << k;
    EXPECT_EQ(path[16], XY(384, 112));
    EXPECT_EQ(Canvas().FindDraw("移動描画"), nullptr);
    EXPECT_EQ(unit.walkPhase, 0);
}

TEST_F(PresentationTest, WalksAlternateTheTwoWalkingAnimations) {
    AddTower(20);
    CStatus unit(10, 1, 0, kNoElement);
    unit.floor = 5;
    // With this set a change of floor counts as a walk and plays the walking poses; left unset, as
    // in the glide above, the unit slides in its standing pose.
    unit.walking = true;
    CUnitDraw* draw = AddUnitDraw(&unit);
    Frame();
    std::vector<std::string> names;
    for (int walk = 0; walk < 3; ++walk) {
        unit.floor += 1;
        Frame();
        names.push_back(draw->sheet->CurrentName());
        bool busyThroughout = true;
        // One frame has started the walk, these 16 carry it, and the one after them ends it. The
        // pose changes back a frame later still, since the drawing first has to see that the walk
        // is over.
        for (int i = 0; i < 16; ++i) {
            Frame();
            busyThroughout = busyThroughout && unit.walkBusy && draw->sheet->CurrentName() == names.back();
        }
        EXPECT_TRUE(busyThroughout) << walk;
        Frame();  // the glide's last frame
        EXPECT_FALSE(unit.walkBusy);
        Frame();
        EXPECT_EQ(draw->sheet->CurrentName(), "Standing");
    }
    // The third walk is back at the first animation, although she stood still in between: the
    // phase is kept from one walk to the next.
    EXPECT_EQ(names, (std::vector<std::string>{"moving1", "moving2", "moving1"}));
}

TEST_F(PresentationTest, EveryPoseIsMirroredWhenFacingDown) {
    AddTower(20);
    struct Case {
        const char* pose;
        int firstCell, lastCell;
    };
    // The first and last sheet cell that each pose may show. A pose that fell back to standing, or
    // ran over into a neighbour's cells, would leave its range.
    const std::vector<Case> cases = {
        {"standing", 0, 7}, {"attack", 10, 11}, {"magic", 16, 19}, {"damage", 8, 9}, {"walk", 12, 13},
    };
    for (int direction : {0, 1}) {
        for (const Case& c : cases) {
            Canvas().Finalize();
            // Action poses freeze the game through this shared counter, so it is cleared by hand;
            // otherwise one case's 16 frames would still be there in the next.
            MainTaskList().freezeFrames = 0;
            CStatus unit(10, 1, 0, kNoElement);
            unit.floor = 5;
            unit.direction = direction;
            unit.walking = true;
            CUnitDraw* draw = AddUnitDraw(&unit);
            Frame();
            std::string pose = c.pose;
            if (pose == "attack") draw->StartAttackPose();
            if (pose == "magic") draw->StartMagicPose();
            // The damage pose is added directly, with nothing on the unit drawing to start it, and
            // still sets the same freeze as the other two.
            if (pose == "damage") Canvas().AddDraw(new CDamageDraw(draw->sheet, &unit), 1000, "damage", true);
            if (pose == "walk") unit.floor = 6;
            if (pose == "attack" || pose == "magic" || pose == "damage") {
                EXPECT_EQ(MainTaskList().freezeFrames, 16) << c.pose;
            }
            // Sixteen frames stay within the 17 of an action pose, so no case reaches the frame in
            // which the unit stands again.
            for (int i = 0; i < 16; ++i) {
                unit.hidden = 0;  // the unit's own update clears it every frame
                Frame();
                auto sprites = Draws(kPlayerImage);
                // Exactly one sprite a frame: while a pose draws the unit, the unit's own drawing
                // has to hold back.
                ASSERT_EQ(sprites.size(), 1u) << c.pose << " frame " << i;
                EXPECT_EQ(sprites[0].mirrored, direction == 1) << c.pose << " frame " << i;
                EXPECT_GE(sprites[0].cell, c.firstCell) << c.pose << " frame " << i;
                EXPECT_LE(sprites[0].cell, c.lastCell) << c.pose << " frame " << i;
                EXPECT_EQ(XY(sprites[0].x, sprites[0].y), XY(unit.screenX, unit.screenY));
            }
            Canvas().Finalize();  // before the status goes
        }
    }
}

TEST_F(PresentationTest, ActionPosePlaysSeventeenFramesThenTheUnitStandsAgain) {
    AddTower(20);
    CStatus unit(10, 1, 0, kNoElement);
    unit.floor = 5;
    CUnitDraw* draw = AddUnitDraw(&unit);
    Frame();
    draw->StartAttackPose();
    // Attack poses go under the name \"damage\" as well, so that name finds a running pose of
    // either kind.
    ASSERT_NE(Canvas().FindDraw("damage"), nullptr);
    std::vector<int> cells;
    for (int i = 0; i < 18; ++i) {
        unit.hidden = 0;
        Frame();
        auto sprites = Draws(kPlayerImage);
        ASSERT_EQ(sprites.size(), 1u) << i;
        cells.push_back(sprites[0].cell);
    }
    // Cell 10 for 9 frames, its first being the sheet's extra one, and cell 11 for 8: together the
    // 17 frames of the pose.
    std::vector<int> expected(9, 10);
    expected.insert(expected.end(), 8, 11);
    expected.push_back(0);  // the standing loop from its first cell
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(Canvas().FindDraw("damage"), nullptr);
}

TEST_F(PresentationTest, PoseOutlivingItsUnitDrawingTouchesNothing) {
    AddTower(20);
    // On the heap, so that it can be deleted while the pose and the glide still hold their
    // pointers to it.
    auto* unit = new CStatus(10, 1, 1, kNoElement);
    unit->floor = 5;
    CUnitDraw* draw = AddUnitDraw(unit, "unitdraw");
    Frame();
    Canvas().AddDraw(new CDamageDraw(draw->sheet, unit), 1000, "damage", true);
    unit->floor = 6;
    Frame();  // a glide starts too
    // The unit falls: its drawing (with the sheet) and its status are deleted.
    Canvas().RemoveDraw(draw);
    delete unit;
    // Long enough for both to run out. They have to notice that the drawing and status are gone,
    // draw nothing and still leave the canvas.
    for (int i = 0; i < 17; ++i) Frame();
    EXPECT_TRUE(Draws(kPlayerImage).empty());
    EXPECT_EQ(Canvas().FindDraw("damage"), nullptr);
    EXPECT_EQ(Canvas().FindDraw("移動描画"), nullptr);
}

TEST_F(PresentationTest, UnitLeavingTheTowerTakesItsPosesAndGlideAlong) {
    AddTower(20);
    CStatus* unit = Place(5, 1);
    CStatus* other = Place(8, 1);
    ASSERT_TRUE(unit && other);
    CAnimationSheet sheet(kPlayerImage, 48, 72);
    Canvas().AddDraw(new CDamageDraw(&sheet, unit), 1000, "damage", true);
    Canvas().AddDraw(new CDamageDraw(&sheet, other), 1000, "damage", true);
    // A glide without a unit drawing, tied to the unit by its status alone.
    Canvas().AddDraw(new CMoveDraw(5, 6, nullptr, unit, &sheet), 100, "移動描画", true);
    // Deletes the unit and its status, so unit must not be read from here on. Poses and glides are
    // matched by status, which is how the one for floor 8 survives.
    RemoveUnit(UnitAt(5));
    auto names = Canvas().Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "damage"), 1);  // the other unit's pose stays
    EXPECT_EQ(std::count(names.begin(), names.end(), "移動描画"), 0);
    // The surviving pose still points at the sheet on this function's stack, so the canvas is
    // emptied before the sheet goes.
    Canvas().Finalize();
}

TEST_F(PresentationTest, ConditionLabelsTakeTurnsForNinetyOneFrames) {
    AddTower(20);
    AddCamera();
    CStatus unit(10, 1, 0, kNoElement);
    unit.floor = 5;
    AddUnitDraw(&unit);
    // One entry per condition, in the order poison, sleep, seal, weak; anything above zero is
    // active. The position is also the label's row in the condition image.
    unit.conditions = {3, 0, 0, 2};  // poison and weak
    // Lists which label each frame showed, as its row in the image, or -1 for a frame without one.
    auto rows = [&](int frames) {
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            Frame();
            auto labels = Draws(kConditionImage);
            if (labels.empty()) {
                shown.push_back(-1);
                continue;
            }
            EXPECT_EQ(labels.size(), 1u);
            EXPECT_EQ(XY(labels[0].x, labels[0].y), XY(480, 240 - 16));
            EXPECT_EQ(std::make_tuple(labels[0].srcX, labels[0].w, labels[0].h), std::make_tuple(0, 64, 16));
            shown.push_back(labels[0].srcY / 16);
        }
        return shown;
    };
    // Poison for 91 frames, then straight to weak in row 3, passing over the two inactive ones,
    // then poison again: 91 + 91 + 2 = 184.
    std::vector<int> expected(91, 0);
    expected.insert(expected.end(), 91, 3);
    expected.insert(expected.end(), 2, 0);
    EXPECT_EQ(rows(184), expected);

    // Both end: the label goes at once; the next cycle starts from poison again.
    unit.conditions = {0, 0, 0, 0};
    EXPECT_EQ(rows(2), (std::vector<int>{-1, -1}));
    unit.conditions = {1, 0, 0, 1};
    EXPECT_EQ(rows(1), (std::vector<int>{0}));
    // Sleep alone after the poison label: the cycle moves on to the next active one.
    unit.conditions = {0, 2, 0, 0};
    // Poison has had one frame, so the last of these 91 is the 92nd since it began, the first of
    // the next turn. The frames before it are left unchecked.
    EXPECT_EQ(rows(91).back(), 1);
}

TEST_F(PresentationTest, ElementMarkFollowsTheSettingButConditionLabelStays) {
    AddTower(20);
    AddCamera();
    CStatus unit(10, 1, 0, kWater);
    unit.floor = 5;
    unit.conditions[kSeal] = 2;
    AddUnitDraw(&unit);
    struct Case {
        int setting;
        size_t marks;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
        // Changed between two frames of the same drawing: the setting is read at each draw, so it
        // takes effect without rebuilding anything.
        SaveRecord().SetSetting(kElementDisplay, c.setting);
        Frame();
        auto marks = Draws(kElementImage);
        ASSERT_EQ(marks.size(), c.marks) << c.setting;
        if (!marks.empty()) {
            EXPECT_EQ(XY(marks[0].x, marks[0].y), XY(480 + 24, 240 - 32));
            EXPECT_EQ(std::make_tuple(marks[0].srcX, marks[0].srcY, marks[0].w, marks[0].h),
                      std::make_tuple(3 * 16, 0, 16, 16));
        }
        auto labels = Draws(kConditionImage);
        ASSERT_EQ(labels.size(), 1u) << c.setting;
        EXPECT_EQ(labels[0].srcY, 2 * 16);
    }
}

// ---- Status block, panel and gauge ------------------------------------------

TEST_F(PresentationTest, TopStatusBlockLayout) {
    CStatus player(10, 2, 0, kFire);
    player.hp = 7;
    // The weak entry is set as well as the poison, which is why power 2 shows as 1 in blue. Each
    // condition keeps its own column of 18 pixels, so weak stands at 8 + 3 x 18 with the places of
    // sleep and seal left empty.
    player.conditions = {2, 0, 0, 1};
    Canvas().AddDraw(new CTopPlayerStatusDraw(&player), 3000, "statusdraw", true);
    Frame();
    using T = std::tuple<std::string, int, int, Rgb3>;
    std::vector<T> texts;
    for (const auto& t : nullKit->texts) texts.emplace_back(t.text, t.x, t.y, Tuple(t.color));
    EXPECT_EQ(texts, (std::vector<T>{{"HP :7/10", 8, 64, kWhite},
                                     {"力:1", 8, 88, kBlue},
                                     {"属性:炎", 8, 104, kWhite},
                                     {"毒", 8, 120, kWhite},
                                     {"弱", 8 + 3 * 18, 120, kWhite}}));
    auto chart = Draws(kChartImage);
    ASSERT_EQ(chart.size(), 1u);
    EXPECT_EQ(XY(chart[0].x, chart[0].y), XY(8, 136));
    SaveRecord().SetSetting(kElementDisplay, 1);
    Frame();
    EXPECT_TRUE(Draws(kChartImage).empty());
}

TEST_F(PresentationTest, GaugeWidthAndLowColourBoundary) {
    struct Case {
        int hp, maxHp;
        int barWidth;
        Rgb3 colour;
    };
    // The bar is 8 pixels for each HP. It is red up to and including a quarter of the maximum: 2
    // of 8 and 25 of 100 are red, 3 of 10 is above 2.5 and green, 1 of 3 is above 0.75 and green.
    const std::vector<Case> cases = {
        {2, 10, 16, kRed},      {3, 10, 24, kGreen}, {10, 10, 80, kGreen}, {0, 10, 0, kRed},  {25, 100, 200, kRed},
        {50, 100, 400, kGreen}, {2, 8, 16, kRed},    {3, 8, 24, kGreen},   {1, 3, 8, kGreen}, {5, 20, 40, kRed},
    };
    for (const Case& c : cases) {
        Canvas().Finalize();
        CStatus player(c.maxHp, 1, 0, kNoElement);
        player.hp = c.hp;
        Canvas().AddDraw(new CTopPlayerStatusDraw(&player), 3000, "statusdraw", true);
        Frame();
        auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 3u);
        // The black ground is 6 wider than the full bar, which leaves 3 on each side: one black,
        // one for the white rim, one black again. With 0 HP the bar's two x values are equal.
        const int w = 8 * c.maxHp;
        EXPECT_EQ(std::make_tuple(boxes[0].x, boxes[0].y, boxes[0].x2, boxes[0].y2, boxes[0].filled),
                  std::make_tuple(8, 80, 8 + w + 6, 88, true));
        EXPECT_EQ(Tuple(boxes[0].color), Rgb3(0, 0, 0));
        EXPECT_EQ(std::make_tuple(boxes[1].x, boxes[1].y, boxes[1].x2, boxes[1].y2, boxes[1].filled),
                  std::make_tuple(9, 81, 8 + w + 5, 87, false));
        EXPECT_EQ(Tuple(boxes[1].color), kWhite);
        EXPECT_EQ(std::make_tuple(boxes[2].x, boxes[2].y, boxes[2].x2, boxes[2].y2),
                  std::make_tuple(11, 83, 11 + c.barWidth, 85))
            << c.hp << "/" << c.maxHp;
        EXPECT_EQ(Tuple(boxes[2].color), c.colour) << c.hp << "/" << c.maxHp;
        // The drawing points at this round's player, which ends with the loop body.
        Canvas().Finalize();
    }
}

TEST_F(PresentationTest, UnitPanelLayoutUnderTheFloor) {
    AddTower(20);
    AddCamera();
    CStatus unit(40, 3, 0, kLeaf);
    unit.hp = 10;
    unit.floor = 5;
    unit.displayName = "ruz";
    unit.conditions = {1, 1, 0, 1};
    AddUnitDraw(&unit);
    Frame();
    using T = std::tuple<std::string, int, int, Rgb3>;
    std::vector<T> texts;
    for (const auto& t : TextsOfSize(12)) texts.emplace_back(t.text, t.x, t.y, Tuple(t.color));
    EXPECT_EQ(texts, (std::vector<T>{{"ruz", 480, 320, kWhite},
                                     {"HP:10", 480, 334, kWhite},
                                     {"力:1", 480, 356, kBlue},
                                     {"属性:草", 480, 370, kGreen},
                                     {"毒", 480, 384, kWhite},
                                     {"睡", 480 + 16, 384, kWhite},
                                     {"弱", 480, 398, kWhite}}));
    // Unlike the bar in the top block, the panel's has a fixed width of 48 whatever the maximum:
    // 10 of 40 gives 12 pixels, from 483 to 495.
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(std::make_tuple(boxes[0].x, boxes[0].y, boxes[0].x2, boxes[0].y2), std::make_tuple(480, 348, 534, 356));
    EXPECT_EQ(std::make_tuple(boxes[2].x, boxes[2].y, boxes[2].x2, boxes[2].y2), std::make_tuple(483, 351, 495, 353));
    EXPECT_EQ(Tuple(boxes[2].color), kRed);  // 10 <= 40 x 0.25
    // One above the quarter turns the bar green, and with weak gone the power line shows the real
    // 3 again.
    unit.hp = 11;
    unit.conditions = {};
    Frame();
    EXPECT_EQ(Tuple(Boxes()[2].color), kGreen);
    EXPECT_EQ(Text("力:3")->y, 356);
    Canvas().Finalize();
}

TEST_F(PresentationTest, WeakPowerShowsOneInBlue) {
    struct Case {
        int power, weak;
        std::string text;
        Rgb3 colour;
    };
    // Weak forces the power to 1 for as long as it lasts, whatever its count. In the last case the
    // number is 1 either way, so the blue can only come from the condition and not from a
    // difference in value.
    const std::vector<Case> cases = {{4, 3, "力:1", kBlue}, {4, 0, "力:4", kWhite}, {1, 1, "力:1", kBlue}};
    AddTower(20);
    for (const Case& c : cases) {
        Canvas().Finalize();
        CStatus unit(10, c.power, 0, kNoElement);
        unit.floor = 5;
        unit.conditions[kWeak] = c.weak;
        Canvas().AddDraw(new CTopPlayerStatusDraw(&unit), 3000, "statusdraw", true);
        AddUnitDraw(&unit);
        Frame();
        int found = 0;
        // Looks for texts that begin with the power label; both drawings have to apply the same
        // rule.
        for (const auto& t : nullKit->texts)
            if (t.text.rfind("力:", 0) == 0) {
                ++found;
                EXPECT_EQ(std::make_pair(t.text, Tuple(t.color)), std::make_pair(c.text, c.colour));
            }
        EXPECT_EQ(found, 2);  // the top block and the panel
        Canvas().Finalize();
    }
}

TEST_F(PresentationTest, PanelNameIsCutAtEightBytes) {
    AddTower(20);
    struct Case {
        std::string name, shown;
    };
    // A Japanese character counts as two and is never split. \"abc\" and two characters make 7; a
    // third would make 9, so the name ends at 7 instead of being filled to 8.
    const std::vector<Case> cases = {
        {"ruz", "ruz"},
        {"スライムキング", "スライム"},
        {"ab魔法使い", "ab魔法使"},
        {"abc魔法使い", "abc魔法"},
        {"abcdefghij", "abcdefgh"},
        {"", ""},
    };
    for (const Case& c : cases) {
        Canvas().Finalize();
        CStatus unit(10, 1, 1, kNoElement);
        unit.floor = 5;
        unit.displayName = c.name;
        AddUnitDraw(&unit, "unitdraw");
        unit.displayName = "別の名前";  // taken once, at construction
        Frame();
        auto texts = TextsOfSize(12);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].text, c.shown) << c.name;
        // The tile's top edge is 120 - 48 = 72, and the panel begins 8 below it.
        EXPECT_EQ(XY(texts[0].x, texts[0].y), XY(320, 80));  // no camera: world point (320, 120)
        Canvas().Finalize();
    }
}

// ---- Tooltips, action bar, range preview ------------------------------------

TEST_F(PresentationTest, TooltipsOpenAwayFromTheEdges) {
    // Title 98 wide, lines up to 84: w = 98; magic h = 18 x 4 + 4 = 76, enemy h = 18 x 3 + 4 = 58.
    MagicDescriptor magic;
    magic.displayName = "ファイアボール";
    magic.description = "前方の敵に,炎のダメージ";
    magic.element = kFire;
    CStatus enemy;
    enemy.displayName = "ファイアボール";
    enemy.description = "前方の敵に,炎のダメージ";
    struct Case {
        int x, y;
        int left, top;  // where the magic window's title lands
        int enemyTop;   // and the enemy window's
    };
    // A window opens at the given point if it fits up to 960 and 540. Otherwise it goes left by
    // its width and 36 more, or up by its height and 16 more: 98 + 36 = 134, 76 + 16 = 92, 58 + 16
    // = 74. The two directions are decided separately.
    const std::vector<Case> cases = {
        {100, 100, 100, 100, 100},
        {862, 100, 862, 100, 100},                  // 862 + 98 = 960: still fits
        {863, 100, 863 - 98 - 36, 100, 100},        // one more: opens to the left
        {100, 464, 100, 464, 464},                  // 464 + 76 = 540
        {100, 465, 100, 465 - 76 - 16, 465},        // the magic window flips, the enemy one still fits
        {900, 500, 900 - 134, 500 - 92, 500 - 74},  // both edges
    };
    for (const Case& c : cases) {
        CMagicWindow magicWindow;
        magicWindow.Show(magic, c.x, c.y);
        CEnemyWindow enemyWindow("data/image/window/Window1.png");
        enemyWindow.Show(enemy, c.x, c.y);
        // Cleared before each window is drawn, so that the text indexes below count from that
        // window's own title.
        nullKit->Screen().Clear();
        magicWindow.Draw();
        ASSERT_EQ(nullKit->texts.size(), 4u);
        EXPECT_EQ(XY(nullKit->texts[0].x, nullKit->texts[0].y), XY(c.left, c.top)) << c.x << "," << c.y;
        EXPECT_EQ(nullKit->texts[1].text, "属性:火");
        EXPECT_EQ(XY(nullKit->texts[1].x, nullKit->texts[1].y), XY(c.left, c.top + 18));
        // Title, element, then the description at 18 a line: the magic's second part is the fourth
        // line, 54 down. The enemy window has no element line, so there it comes at 36.
        EXPECT_EQ(XY(nullKit->texts[3].x, nullKit->texts[3].y), XY(c.left, c.top + 54));
        EXPECT_EQ(nullKit->texts[3].text, "炎のダメージ");
        // The frame's top-left corner tile sits just outside the title's corner.
        int corners = 0;
        for (const auto& d : Draws("data/image/window/Window1.png"))
            if (d.srcX == 0 && d.srcY == 0) {
                ++corners;
                EXPECT_EQ(XY(d.x, d.y), XY(c.left - 8, c.top - 8));
            }
        EXPECT_EQ(corners, 1);
        EXPECT_EQ(std::make_pair(magicWindow.w, magicWindow.h), std::make_pair(98, 76));

        nullKit->Screen().Clear();
        enemyWindow.Draw();
        ASSERT_EQ(nullKit->texts.size(), 3u);
        EXPECT_EQ(XY(nullKit->texts[0].x, nullKit->texts[0].y), XY(c.left, c.enemyTop)) << c.x << "," << c.y;
        EXPECT_EQ(XY(nullKit->texts[2].x, nullKit->texts[2].y), XY(c.left, c.enemyTop + 36));
        // The comma in the description is the line break and is dropped from the text.
        EXPECT_EQ(enemyWindow.lines, (std::vector<std::string>{"前方の敵に", "炎のダメージ"}));
    }
}

TEST_F(PresentationTest, ActionBarRebuildsWhenThePoolGrows) {
    AddTower(20);
    CStatus player(10, 1, 0, kWater);
    player.floor = 5;
    // Three slots with one magic added, so that filled and empty buttons can be compared.
    auto* pool = new CMagicPool(3, &player);
    MainTaskList().RegisterObject("playermagic", pool);
    auto* magic = new CMagic(&player);
    magic->displayName = "ファイア";
    magic->shortName = "火";
    magic->description = "一行目,二行目";
    magic->element = kFire;
    magic->range = 2;
    magic->rangeShape = kLineAhead;
    ASSERT_TRUE(pool->Add(magic, "Fire"));

    CActionBar bar(&player, pool);
    auto xs = [&] {
        std::vector<int> out;
        for (CButton* b : bar.magicButtons) {
            EXPECT_EQ(std::make_tuple(b->y, b->w, b->h), std::make_tuple(8, 48, 48));
            out.push_back(b->x);
        }
        return out;
    };
    EXPECT_EQ(std::make_tuple(bar.attackButton->x, bar.attackButton->y), std::make_tuple(188, 8));
    // Slots are 50 apart, counted from a fixed left end, so a larger pool adds a button on the
    // right and moves none of the others.
    EXPECT_EQ(xs(), (std::vector<int>{242, 292, 342}));
    Mouse().Init();
    bar.Update();
    EXPECT_EQ(Tuple(bar.attackButton->draw->labelColor), kBlue);
    // Nobody tells the bar about the new capacity; its next Update compares and rebuilds.
    pool->capacity = 4;
    bar.Update();
    EXPECT_EQ(xs(), (std::vector<int>{242, 292, 342, 392}));
    EXPECT_EQ(bar.magicButtonCount, 4);
    Frame();
    auto bars = Draws("data/image/ActionBar.png");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(XY(bars[0].x, bars[0].y), XY(180, -24));
    int buttons = 0;
    for (const auto& name : Canvas().Names()) buttons += name == "button";
    // The attack button and four slots. If the three old slot buttons had stayed on the canvas,
    // this would be 8.
    EXPECT_EQ(buttons, 5);  // the old magic buttons went with the rebuild
    int labels = 0;
    for (const auto& t : nullKit->texts) {
        if (t.text == "攻撃") {
            EXPECT_EQ(XY(t.x, t.y), XY(188 + 10, 8 + 15));
        }
        if (t.text == "火") {
            EXPECT_EQ(Tuple(t.color), kRed);
        }
        labels += t.text == "攻撃" || t.text == "火";
    }
    EXPECT_EQ(labels, 2);

    // Hovering the magic opens its tooltip beside the pointer and previews its range.
    nullKit->mouse = {250, 20, false, false};
    // The mouse takes over the new position first; the bar then reads it in its own Update.
    Mouse().Update();
    bar.Update();
    EXPECT_TRUE(bar.magicWindow->visible);
    EXPECT_EQ(XY(bar.magicWindow->x, bar.magicWindow->y), XY(286, 36));
    EXPECT_EQ(bar.magicWindow->lines, (std::vector<std::string>{"一行目", "二行目"}));
    EXPECT_TRUE(bar.barDraw->showRange);
    Frame();
    EXPECT_EQ(Draws(kBox).size(), 6u);  // floors 6 and 7, three boxes each
    // An empty slot stays inert under the pointer.
    nullKit->mouse = {300, 20, false, false};
    Mouse().Update();
    bar.Update();
    EXPECT_EQ(bar.magicButtons[1]->state, 0);
    EXPECT_EQ(bar.magicButtons[1]->draw->label, "");
    EXPECT_FALSE(bar.magicWindow->visible);
    EXPECT_FALSE(bar.barDraw->showRange);
    bar.HideMagicWindow();

    // The drawings belong to the canvas list, so the bar has to take all of its own off again.
    bar.Finalize();
    for (const char* name : {"button", "ActionBarDraw", "magicwindow"}) EXPECT_EQ(Canvas().FindDraw(name), nullptr);
}

// One row of the preview table. The shape numbers are those the rows describe: 0 nearest ahead, 1
// line ahead, 2 both sides, 3 nearest on each side, 4 at range, 5 the caster's own floor.
struct RangeCase {
    const char* what;
    int shape, range, floor, direction;
    bool skipsStatues;
    std::vector<int> marked;  // in drawing order
};

// Makes GoogleTest name a case by its description instead of dumping its bytes. It is found
// through the argument's namespace, so it has to stay beside RangeCase.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.what; }

class RangePreviewTest : public PresentationTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangePreviewTest, MarksTheFloorsOfItsShape) {
    const RangeCase& c = GetParam();
    AddTower(20);
    // Around the caster: an ally on 11, a statue on 12, enemies on 13 and 7.
    CStatus* caster = Place(c.floor, 0);
    ASSERT_NE(caster, nullptr);
    caster->direction = c.direction;
    // Floor and act phase. The sides are what the nearest shapes choose by; the line and range
    // shapes mark floors whether anyone stands there or not.
    const std::pair<int, int> others[] = {{11, 0}, {12, 2}, {13, 1}, {7, 1}};
    for (auto [floor, phase] : others)
        if (floor != c.floor) Place(floor, phase);

    // Drawn directly and not through the canvas, so there is no camera and the positions below are
    // plain tower places.
    CDrawMagicRange preview(caster);
    preview.Init();
    MagicDescriptor magic;
    magic.rangeShape = c.shape;
    magic.range = c.range;
    magic.skipsStatues = c.skipsStatues;
    preview.Show(magic, &magic);
    nullKit->Screen().Clear();
    preview.Draw();
    std::vector<int> marked;
    const double angle = std::numbers::pi / 240;
    const auto& drawn = nullKit->drawn;
    // Three boxes for each marked floor; the loop takes them as one group.
    ASSERT_EQ(drawn.size() % 3, 0u);
    for (size_t i = 0; i < drawn.size(); i += 3) {
        // Undoes the centring of the box on its tile: x = 864 gives (864 - 32) / 64 = 13.
        int floor = (drawn[i].x - 32) / 64;
        marked.push_back(floor);
        bool occupied = UnitAt(floor) != nullptr;
        for (size_t j = i; j < i + 3; ++j) {
            const auto& d = drawn[j];
            EXPECT_EQ(d.kind, NullKit::DrawKind::Rotated);
            EXPECT_EQ(d.path, occupied ? kBoxOnUnit : kBox) << c.what << " floor " << floor;
            EXPECT_EQ(XY(d.x, d.y), XY(64 * floor + 32, 8 * (20 - floor) - 80));
            EXPECT_EQ(std::make_pair(d.blend, d.blendParam), std::make_pair(BlendMode::Add, 192));
        }
        // The third box is smaller and turns against the other two. Its scale was stored as a
        // float, so the expected 0.6 has to pass through a float too or the values would differ.
        EXPECT_EQ(std::make_tuple(drawn[i].scale, drawn[i + 1].scale, drawn[i + 2].scale),
                  std::make_tuple(1.0, 1.0, static_cast<double>(0.6f)));
        EXPECT_DOUBLE_EQ(drawn[i].angle, angle);
        EXPECT_DOUBLE_EQ(drawn[i + 1].angle, angle);
        EXPECT_DOUBLE_EQ(drawn[i + 2].angle, -angle);
    }
    EXPECT_EQ(marked, c.marked) << c.what;
}

// Where both sides are marked, the upper floor of each distance comes first, whichever way she
// faces: 11, 9, 12, 8. In the row for the nearest on each side within 2, the statue on 12 counts
// because it is not skipped, and the enemy on 7 is 3 away and does not. Floors beyond the tower
// are left out.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RangePreviewTest,
    ::testing::Values(RangeCase{"nearest ahead passes the ally and the skipped statue", 0, 4, 10, 0, true, {13}},
                      RangeCase{"nearest ahead stops at a statue it does not skip", 0, 4, 10, 0, false, {12}},
                      RangeCase{"nearest ahead with only the ally and a statue in range", 0, 2, 10, 0, true, {}},
                      RangeCase{"nearest ahead facing down", 0, 4, 10, 1, true, {7}},
                      RangeCase{"nearest ahead out of reach", 0, 2, 10, 1, true, {}},
                      RangeCase{"line ahead", 1, 3, 10, 0, false, {11, 12, 13}},
                      RangeCase{"line ahead facing down", 1, 3, 10, 1, false, {9, 8, 7}},
                      RangeCase{"line ahead stops at the top", 1, 5, 18, 0, false, {19, 20}},
                      RangeCase{"both sides", 2, 2, 10, 0, false, {11, 9, 12, 8}},
                      RangeCase{"both sides stop at the bottom", 2, 3, 2, 1, false, {3, 1, 4, 5}},
                      RangeCase{"nearest on each side, up first", 3, 4, 10, 1, true, {13, 7}},
                      RangeCase{"nearest on each side within range", 3, 2, 10, 0, false, {12}},
                      RangeCase{"at range", 4, 3, 10, 0, false, {13}},
                      RangeCase{"at range facing down", 4, 2, 10, 1, false, {8}},
                      RangeCase{"at range off the tower", 4, 3, 19, 0, false, {}},
                      RangeCase{"self", 5, 0, 10, 0, false, {10}}));

TEST_F(PresentationTest, RangePreviewSpinsHalfATurnEvery240FramesAndRestartsForAnotherMagic) {
    AddTower(20);
    CStatus* caster = Place(10, 0);
    CDrawMagicRange preview(caster);
    preview.Init();
    MagicDescriptor magic;
    magic.rangeShape = kSelf;
    // Only the addresses matter: the second argument of Show marks which magic is being shown, so
    // two different keys with one descriptor are enough for a switch.
    int first = 0, second = 0;
    preview.Show(magic, &first);
    std::vector<double> angles;
    for (int i = 1; i <= 241; ++i) {
        nullKit->Screen().Clear();
        // Called each frame, as hovering does; the same key must leave the angle running. Frame i
        // stands at i x pi / 240, and frame 240 is back at 0.
        preview.Show(magic, &first);
        preview.Draw();
        if (i == 1 || i == 120 || i == 239 || i == 240 || i == 241) angles.push_back(nullKit->drawn[0].angle);
    }
    const double pi = std::numbers::pi;
    ASSERT_EQ(angles.size(), 5u);
    EXPECT_DOUBLE_EQ(angles[0], pi / 240);
    EXPECT_DOUBLE_EQ(angles[1], pi / 2);
    EXPECT_DOUBLE_EQ(angles[2], 239 * pi / 240);
    EXPECT_DOUBLE_EQ(angles[3], 0.0);
    EXPECT_DOUBLE_EQ(angles[4], pi / 240);
    // After 241 frames the next angle would be 2 x pi / 240; pi / 240 shows that the new key began
    // again.
    preview.Show(magic, &second);
    nullKit->Screen().Clear();
    preview.Draw();
    EXPECT_DOUBLE_EQ(nullKit->drawn[0].angle, pi / 240);
}

// ---- Effects ----------------------------------------------------------------

TEST_F(PresentationTest, DamageNumbersRiseFadeAndStayOnTheTower) {
    struct Case {
        int amount, affinity, size;
        Rgb3 colour;
    };
    // The affinity picks size and colour: 3 large and red, 1 small and blue, 0 and 2 both middling
    // and white.
    const std::vector<Case> cases = {{7, 3, 24, kRed}, {4, 1, 12, kBlue}, {0, 2, 18, kWhite}, {5, 0, 18, kWhite}};
    for (const Case& c : cases) {
        Canvas().Finalize();
        CScroll* camera = AddCamera();
        // The offset has to be set before the number is made, since the number remembers the
        // camera's place at that moment and later shifts by the difference only.
        camera->offsetX = 100;
        camera->offsetY = 50;
        auto* number = new CEffect_DrawDamage(c.amount, c.affinity, 300, 200);
        Canvas().AddDraw(number, 3000, "effect", true);
        // Copied now, because the canvas deletes the number when its 90 frames are over and the
        // loop below runs up to that point.
        const float vx = number->vx;
        // Compares addresses to find the first round. Later rounds have already taken values from
        // the kit's generator, so a fresh one no longer matches them.
        if (&c == &cases[0]) {
            NullKit fresh;  // the same seed: the first draw of the kit's generator
            EXPECT_EQ(vx, static_cast<float>(fresh.Random().Rand(100) - 50) / 100.0f);
        }
        EXPECT_GE(vx, -0.5f);
        EXPECT_LE(vx, 0.5f);
        EXPECT_EQ(number->font->fontSize, c.size);

        // Repeats the motion step by step. x keeps its fraction in fx, but y is cut to a whole
        // pixel each frame, so the rounding adds up: 200 - 1.5 gives 198, then 198 - 1.45 gives
        // 196. A closed formula would drift from this.
        float fx = 300, vy = 1.5f;
        int x = 300, y = 200;
        int frames = 0;
        while (Canvas().FindDraw("effect")) {
            ASSERT_LT(frames, 100);
            // Set after frame 40 has been drawn, so the move of 100 - 90 = 10 pixels to the right
            // shows from frame 41 on.
            if (frames == 40) camera->offsetX = 90;  // the camera moves: the number stays on the tower
            Frame();
            ++frames;
            ASSERT_EQ(nullKit->texts.size(), 1u);
            const auto& t = nullKit->texts[0];
            EXPECT_EQ(t.text, std::to_string(c.amount));
            EXPECT_EQ(Tuple(t.color), c.colour);
            EXPECT_EQ(XY(t.x, t.y), XY(x + (frames > 40 ? 10 : 0), y)) << "frame " << frames;
            fx += vx;
            x = static_cast<int>(fx);
            y = static_cast<int>(static_cast<float>(y) - vy);
            vy -= 0.05f;
        }
        EXPECT_EQ(frames, 90);
    }

    // A tear-down takes the camera away while a number still shows: it stays where it was.
    Canvas().Finalize();
    CScroll* camera = AddCamera();
    camera->offsetX = 40;
    Canvas().AddDraw(new CEffect_DrawDamage(9, 2, 300, 200), 3000, "effect", true);
    camera->offsetX = 50;
    Frame();
    ASSERT_EQ(nullKit->texts.size(), 1u);
    // Made at offset 40 and drawn at 50: 300 - 10 = 290.
    EXPECT_EQ(nullKit->texts[0].x, 290);
    const int y = nullKit->texts[0].y;
    Canvas().RemoveDraw(camera);
    // Without a camera no shift is applied at all, so the number is near 300 again and not at 290.
    Frame();
    ASSERT_EQ(nullKit->texts.size(), 1u);
    EXPECT_GE(nullKit->texts[0].x, 299);  // back to the tower's own place, moved by at most one pixel
    EXPECT_LE(nullKit->texts[0].x, 301);
    EXPECT_EQ(nullKit->texts[0].y, y - 2);  // 200 - 1.5, truncated
}

TEST_F(PresentationTest, DamageNumberAndBannerFadeOverTheirLastFrames) {
    auto spy = std::make_unique<BlendSpyKit>();
    // Kept before SetKit takes the kit over. nullKit has to follow as well, or the fixture's
    // helpers would go on reading the replaced kit.
    BlendSpyKit* k = spy.get();
    SetKit(std::move(spy));
    nullKit = k;
    struct Case {
        CEffect* effect;
        int life;
        BlendMode steady;
    };
    // Created after the spy is in place, so they work with its fonts and screen. The canvas takes
    // each one over in the loop, and it is gone when its life ends.
    const std::vector<Case> cases = {{new CEffect_DrawDamage(3, 2, 100, 100), 90, BlendMode::None},
                                     {new CEffect_DrawLevelUp(100, 100, 48, 72), 180, BlendMode::Add}};
    for (const Case& c : cases) {
        k->textBlends.clear();
        Canvas().AddDraw(c.effect, 3000, "effect", true);
        // Five frames more than the life: the recorded list must come out no longer for them.
        for (int f = 0; f < c.life + 5; ++f) Frame();
        EXPECT_EQ(Canvas().FindDraw("effect"), nullptr);
        std::vector<std::pair<BlendMode, int>> expected;
        for (int tick = 1; tick <= c.life; ++tick) {
            bool fading = tick >= c.life - 30;
            BlendMode mode = fading && c.steady == BlendMode::None ? BlendMode::Alpha : c.steady;
            // The fade starts without a jump: 30 frames before the end it is 30 x 8 + 15 = 255,
            // and the last frame has 15. For the damage number that is tick 60 to tick 90.
            int param = fading ? (c.life - tick) * 8 + 15 : 255;
            // One text a frame for the number, four for the banner.
            for (int line = 0; line < (c.life == 90 ? 1 : 4); ++line) expected.emplace_back(mode, param);
        }
        EXPECT_EQ(k->textBlends, expected) << c.life;
        EXPECT_EQ(k->mode, BlendMode::None);  // blending switched off afterwards
    }
}

TEST_F(PresentationTest, FlashFadesOutInElevenFrames) {
    Canvas().AddDraw(new CFlash(Rgb(0, 0, 0)), 3000, "Effect", true);
    std::vector<int> params;
    while (Canvas().FindDraw("Effect")) {
        // Ends the test with a failure if the flash never leaves the canvas, where the loop would
        // otherwise run for ever.
        ASSERT_LT(params.size(), 20u);
        Frame();
        auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(std::make_tuple(boxes[0].x, boxes[0].y, boxes[0].x2, boxes[0].y2, boxes[0].filled),
                  std::make_tuple(0, 0, 960, 540, true));
        EXPECT_EQ(Tuple(boxes[0].color), Rgb3(0, 0, 0));
        EXPECT_EQ(boxes[0].blend, BlendMode::Alpha);
        params.push_back(boxes[0].blendParam);
    }
    // Down by 20 a frame from 255. The flash goes after 55 and does not fade all the way to 0.
    EXPECT_EQ(params, (std::vector<int>{255, 235, 215, 195, 175, 155, 135, 115, 95, 75, 55}));
}

TEST_F(PresentationTest, LevelUpBannerIsCentredOverThePlayer) {
    // The player's sprite at (400, 300), 48 wide: centre 424, top line 236.
    Canvas().AddDraw(new CEffect_DrawLevelUp(400, 300, 48, 72), 2000, "damage", true);
    int frames = 0;
    while (Canvas().FindDraw("damage")) {
        ASSERT_LT(frames, 200);
        Frame();
        ++frames;
        using T = std::tuple<std::string, int, int, Rgb3>;
        std::vector<T> texts;
        for (const auto& t : nullKit->texts) texts.emplace_back(t.text, t.x, t.y, Tuple(t.color));
        // Each line is centred by half its own width, in whole pixels: 14 letters of 10 give 70, 7
        // of 7 give 49 / 2 = 24, 9 of 7 give 63 / 2 = 31. The first small line is 32 below the
        // title, the others 16 apart, and nothing moves during the 180 frames.
        ASSERT_EQ(texts, (std::vector<T>{{"- LEVEL UP ! -", 424 - 70, 236, kGreen},
                                         {"HP + 15", 424 - 24, 268, kGreen},
                                         {"Power + 1", 424 - 31, 284, kGreen},
                                         {"Magic + 1", 424 - 31, 300, kGreen}}));
    }
    EXPECT_EQ(frames, 180);
}

}  // namespace

// The play timer's text, black rim included, stays clear of the window's
// left and bottom edges.
TEST_F(PresentationTest, PlayTimerTextClearOfTheEdges) {
    SaveRecord().SetSetting(kTimerDisplay, 0);
    MainTaskList().RegisterObject("defaultfont", new CFont());
    // Adding the task also puts a drawing named \"Timer\" on the canvas, so one DrawAll shows the
    // text without any update.
    MainTaskList().AddTask(new CTimer(), 3, "Timer", true);
    nullKit->texts.clear();
    Canvas().DrawAll();
    auto* draw = dynamic_cast<CDrawTimer*>(Canvas().FindDraw("Timer"));
    ASSERT_NE(draw, nullptr);
    ASSERT_NE(draw->timerFont, nullptr);
    int found = 0;
    for (const auto& t : nullKit->texts) {
        if (t.text.rfind("TIME : ", 0) != 0) continue;
        ++found;
        // The rim reaches one pixel beyond the text on each side, hence the 1 here and in the
        // bottom check; two clear pixels have to remain beyond it.
        EXPECT_GE(t.x - 1, 2) << "left rim";
        EXPECT_LE(t.y + draw->timerFont->fontSize + 1, 540 - 2) << "bottom rim";
    }
    EXPECT_EQ(found, 1);
}
