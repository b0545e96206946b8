// The fire, leaf and water kinds beyond the first three: their values, what a
// cast does to the tower and where its effects go, the effects themselves,
// the family slots, and the fire wall and an enemy's leaf through the turn loop.
#include <array>
#include <functional>
#include <memory>
#include <tuple>
#include <typeinfo>

#include "CastFixture.h"
#include "Fixture.h"
#include "TowerFixture.h"
#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyActions.h"
#include "game/TestTower.h"
#include "kernel/SoundEffect.h"
#include "magic/FireBall.h"
#include "magic/FireWall.h"
#include "magic/HyperFire.h"
#include "magic/HyperLeaf.h"
#include "magic/HyperWater.h"
#include "magic/LeafPoison.h"
#include "magic/LeafScatter.h"
#include "magic/LeafSword.h"
#include "magic/MagicPool.h"
#include "magic/Sleep.h"
#include "magic/SuperFire.h"
#include "magic/SuperLeaf.h"
#include "magic/SuperWater.h"
#include "magic/Trick.h"
#include "magic/WaterGun.h"
#include "magic/WaterSprinkler.h"
#include "persistence/Save.h"
#include "presentation/ActionPose.h"
#include "presentation/AnimationSheet.h"
#include "presentation/Effect_FireBall.h"
#include "presentation/Effect_FireWall.h"
#include "presentation/Effect_HyperFire.h"
#include "presentation/Effect_LeafScatter.h"
#include "presentation/Effect_LeafSword.h"
#include "presentation/Effect_Poison.h"
#include "presentation/Effect_SuperFire.h"
#include "presentation/Effect_Trick.h"
#include "presentation/Effect_WaterGun.h"
#include "presentation/Flash.h"
#include "ui/MessageWindow.h"

namespace {

// Phases as CStatus takes them in its third argument; Dummy also picks its display name by them.
// Most rows put the caster on kPlayer, so that kEnemy is the other side and kStatue the case that
// some kinds pass over.
constexpr int kPlayer = 0, kEnemy = 1, kStatue = 2;
using Points = std::vector<std::pair<int, int>>;

// A unit that only stands there.
struct Dummy : CUnitBase {
    Dummy(int phase, int element, int hp) : phase(phase), element(element), hp(hp) {}
    // The status is built here and not in the constructor because it takes its floor from
    // startFloor, which has to be set by the time Init runs. The unit owns both the status and the
    // sheet.
    void Init() override {
        status = new CStatus(hp, 1, phase, element);
        status->floor = startFloor;
        status->displayName = phase == kPlayer ? "味方" : phase == kStatue ? "石像" : "的";
        sheet = new CAnimationSheet("data/Enemy/Zakest.png", 32, 32);
    }
    void Update() override {}
    // Forget is given both pointers, so it has to run while they still point to living objects;
    // only then are they deleted. Clearing them afterwards leaves no stale pointer in the unit. A
    // CStatus* that a test got from Put is dead from here on.
    void Finalize() override {
        CActionPose::Forget(sheet, status);
        delete sheet;
        delete status;
        sheet = nullptr;
        status = nullptr;
    }
    int phase, element, hp;
};

// The tables fill this by position: {11, kEnemy, kLeaf, 20} is an enemy of element leaf on floor
// 11 with 20 hit points.
struct Unit {
    int floor, phase, element, hp;
};

// What a unit should look like after the cast: its hit points and one condition (-1: none at all).
struct After {
    // The condition is an index into CStatus::conditions and turns the value expected there; the
    // other entries must be 0. So {8} means 8 hit points and four zeros, and {20, kPoison, 10}
    // means 20 hit points and 10 turns of poison.
    int hp;
    int condition = -1, turns = 0;
};

// (x, y) n times down a column from y in steps of dy.
Points Column(int x, int y, int dy, int n) {
    // The first point is (x, y) itself. Column(400, 276 - 96, -96, 9) gives y = 180, 84 and so on
    // up to 180 - 8 * 96 = -588; points above the top of the screen are expected like the rest.
    // With n = 0 the result is empty.
    Points out;
    for (int i = 0; i < n; ++i) out.emplace_back(x, y + i * dy);
    return out;
}

// Keeps the parts in the order given. That matters because the result is compared with the draws
// one by one, so the order of the parts is the order of drawing.
Points Join(std::initializer_list<Points> parts) {
    Points out;
    for (const Points& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Places dummy units, casts one kind and reads the result back from the statuses and from what the
// null kit recorded as drawn. The helpers below keep the positions in the tables simple by holding
// the caster's cell fixed.
class MagicCatalogueATest : public CastTest {
protected:
    // Hands back the status that the placed unit made in its Init. The unit keeps ownership, so
    // callers must not delete it. If the floor can't be taken, the expectation fails with the
    // floor number and the result is null.
    CStatus* Put(const Unit& u) {
        CUnitBase* placed = PlaceUnit(new Dummy(u.phase, u.element, u.hp), u.floor, "Dummy");
        EXPECT_NE(placed, nullptr) << "floor " << u.floor;
        return placed ? placed->status : nullptr;
    }
    // The caster with its cell at (480, 360).
    CStatus* Caster(int phase, int direction, int floor, int hp = 50) {
        // The unit is built with 50 hit points and lowered to hp afterwards, so 50 stays the
        // ceiling for healing: the goddess water row goes from 20 to 45, and the holy water row
        // from 1 to 50 although its power is 999.
        CStatus* s = Put({floor, phase, kNoElement, 50});
        s->hp = hp;
        s->direction = direction;
        // The expected positions all start from this cell. Floor 11 lies at (480 + 64, 360 - 8) =
        // (544, 352), and a sheet drawn 16 left and 80 up from there appears at (528, 272), the
        // point found in many rows.
        s->cellX = 480;
        s->cellY = 360;
        return s;
    }
    struct Draw {
        int x, y, cell, srcX, srcY;
    };
    // Cuts the recorded draws of one image down to the fields the tests compare, in the order they
    // were drawn. Other images of the same frame are left out, so a row has to name the image its
    // effect uses.
    std::vector<Draw> Drawn(const std::string& image) {
        std::vector<Draw> out;
        for (const auto& d : nullKit->DrawsOf(image)) out.push_back({d.x, d.y, d.cell, d.srcX, d.srcY});
        return out;
    }
    // Drops cell and source, for rows that check only where and in which order the pieces were
    // drawn.
    static Points PointsOf(const std::vector<Draw>& draws) {
        Points out;
        for (const Draw& d : draws) out.emplace_back(d.x, d.y);
        return out;
    }
    // Every image of data/effect/ drawn in the last frame.
    size_t EffectImagesDrawn() const {
        // rfind with start 0 can match at the very beginning only, so this is a prefix test. It
        // counts across all effect images, so an effect drawn from an unexpected sheet is noticed
        // too.
        size_t n = 0;
        for (const auto& d : nullKit->drawn)
            if (d.path.rfind("data/effect/", 0) == 0) ++n;
        return n;
    }
    // The flash is looked up under the name "Effect". The cast gives null both when nothing has
    // that name and when it is another kind of drawable, and a flash of another colour doesn't
    // count either.
    static bool WhiteFlashShown() {
        auto* flash = dynamic_cast<CFlash*>(Canvas().FindDraw("Effect"));
        return flash && flash->colour.r == 255 && flash->colour.g == 255 && flash->colour.b == 255;
    }
};

// Compares the exact dynamic type, so a class derived from T does not pass: a CFireWall is not
// accepted as a CLeafScatter here. The null test comes first because typeid of a dereferenced null
// pointer throws.
template <class T>
bool Is(const CMagic* m) {
    return m && typeid(*m) == typeid(T);
}
// Accepts Base and whatever is derived from it, unlike Is. No null test is needed, since
// dynamic_cast of a null pointer gives null and the answer is then false.
template <class Base>
bool Derives(const CMagic* m) {
    return dynamic_cast<const Base*>(m) != nullptr;
}

}  // namespace

// ---------------------------------------------------------------- values

TEST_F(MagicCatalogueATest, EachNameMakesItsKindWithItsValues) {
    // One row per name known to CreateMagic. Is and Derives are used as plain function pointers,
    // one instance per type, so the table can hold type checks next to the values.
    struct Case {
        const char* name;
        bool (*is)(const CMagic*);
        bool (*family)(const CMagic*);  // the kind it is built on
        const char *display, *shortName, *description;
        int element, power, range, shape;
        bool skips;
    };
    const Case cases[] = {
        {"SuperFire", Is<CSuperFire>, Derives<CFire>, "業火", "業火", "目の前にいる敵に6のダメージを与える。", kFire, 6,
         1, kAtRange, false},
        {"HyperFire", Is<CHyperFire>, Derives<CFire>, "プロミネンス", "紅炎", "目の前にいる敵に10のダメージを与える。",
         kFire, 10, 1, kAtRange, false},
        {"FireBall", Is<CFireBall>, Derives<CMagic>, "火の玉", "火玉", "3マス前にいる敵に3のダメージを与える。", kFire,
         3, 3, kAtRange, false},
        {"FireWall", Is<CFireWall>, Derives<CLeafScatter>, "炎の壁", "炎壁",
         "前後それぞれの敵に6のダメージを与える。,囲まれている時、ダメージは倍になる。", kFire, 6, 1, kBothSides,
         false},
        {"SuperLeaf", Is<CSuperLeaf>, Derives<CLeaf>, "乱れ花", "乱花", "前方3階分にいる敵全員に3のダメージを与える。",
         kLeaf, 3, 3, kLineAhead, false},
        {"HyperLeaf", Is<CHyperLeaf>, Derives<CLeaf>, "花鳥風月", "花鳥",
         "前方4階分にいる敵全員に6のダメージを与える。", kLeaf, 6, 4, kLineAhead, false},
        {"LeafScatter", Is<CLeafScatter>, Derives<CMagic>, "葉散らし", "葉散",
         "前後2階分にいる敵全員に2のダメージを与える。", kLeaf, 2, 2, kBothSides, false},
        {"LeafSword", Is<CLeafSword>, Derives<CLeafScatter>, "雪月花", "雪月",
         "前後3階分にいる敵全員に4のダメージを与える。", kLeaf, 4, 3, kBothSides, false},
        {"LeafPoison", Is<CLeafPoison>, Derives<CMagic>, "毒の花粉", "毒粉",
         "前後5マス以内の敵を毒状態にする。,致死には至らない。", kLeaf, 10, 5, kBothSides, true},
        {"Trick", Is<CTrick>, Derives<CMagic>, "悪戯", "悪戯", "目の前にいる敵を5ターンの間弱体状態にする。", kLeaf, 5,
         1, kAtRange, false},
        {"SuperWater", Is<CSuperWater>, Derives<CWater>, "女神の水", "女神",
         "自分の体力を25だけ回復し、,状態異常を全て治す。", kWater, 25, 0, kSelf, false},
        {"HyperWater", Is<CHyperWater>, Derives<CWater>, "神の聖水", "神水",
         "自分の体力を全回復し、,状態異常を全て治す。", kWater, 999, 0, kSelf, false},
        {"WaterGun", Is<CWaterGun>, Derives<CMagic>, "撃ち水", "撃水", "前方5マス以内で一番近い敵に2のダメージ。",
         kWater, 2, 5, kNearestAhead, true},
        {"WaterSprinkler", Is<CWaterSprinkler>, Derives<CMagic>, "スプリンクラー", "スプ",
         "前後5マス以内で一番近い敵にそれぞれ4のダメージ。", kWater, 4, 5, kNearestEachSide, true},
        {"Sleep", Is<CSleep>, Derives<CMagic>, "おやすみグッナイ", "睡眠", "目の前5マス以内で一番近い敵を眠らせる。",
         kWater, 10, 5, kNearestAhead, true},
    };
    // Lives on the stack, as no unit is needed to make a magic. Its power 4 and element leaf are
    // checked again after the loop, to show that making and initialising the kinds leaves the
    // caster as it was.
    CStatus caster(10, 4, kEnemy, kLeaf);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test owns the magic here, as it is never handed to a cast.
        std::unique_ptr<CMagic> m(CreateMagic(c.name, &caster));
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(c.is(m.get())) << typeid(*m).name();
        EXPECT_TRUE(c.family(m.get()));
        EXPECT_EQ(m->caster, &caster);
        // CreateMagic does not store the name it was asked for; internalName starts empty and is
        // for others to fill.
        EXPECT_EQ(m->internalName, "");
        // Used twice for each kind, on the fresh object and again after Init, so both states are
        // held to the same row.
        auto check = [&](const MagicDescriptor& d) {
            EXPECT_EQ(d.displayName, c.display);
            EXPECT_EQ(d.shortName, c.shortName);
            EXPECT_EQ(d.description, c.description);
            EXPECT_EQ(d.element, c.element);
            EXPECT_EQ(d.power, c.power);
            EXPECT_EQ(d.range, c.range);
            EXPECT_EQ(d.rangeShape, c.shape);
            EXPECT_EQ(d.skipsStatues, c.skips);
            // The three values are joined with a bitwise or, which is 0 only if each of them is 0.
            EXPECT_EQ(d.reserved[0] | d.reserved[1] | d.reserved[2], 0);
        };
        check(m->Descriptor());
        // Everything the descriptor reports is spoiled before Init runs, so the second check
        // passes only if Init itself writes the values. A field that only the constructor sets
        // would keep its spoiled value and fail.
        m->displayName = m->shortName = m->description = "x";
        m->internalName = "Named";
        m->element = 9;
        m->power = m->range = m->rangeShape = -4;
        m->reserved[2] = 3;
        // Taken from the row and turned round, so it is wrong for kinds with either setting.
        m->skipsStatues = !c.skips;
        m->Init();
        check(m->Descriptor());
        // The one field Init must leave alone: a name given after creation has to survive it.
        EXPECT_EQ(m->internalName, "Named");
    }
    EXPECT_EQ(caster.power, 4);
    EXPECT_EQ(caster.element, kLeaf);
}

// ----------------------------------------------------------------- casts

TEST_F(MagicCatalogueATest, EveryKindCastOnceOnASmallTower) {
    // One row is a whole small scene: the caster, the units around it, what each unit looks like
    // after the cast and where the first frame is drawn. units and after run in parallel, so entry
    // i of one belongs to entry i of the other.
    struct Case {
        const char* what;
        const char* magic;
        // Direction 0 faces the higher floors and 1 the lower ones: from floor 10 a reach of one
        // floor means 11 with 0 and 9 with 1.
        int direction, casterFloor, casterHp;
        // Set before the cast and expected to be all 0 after it. Only the two water kinds that
        // cure start with conditions here; the other rows leave this at zeros.
        std::array<int, 4> casterConditions;
        std::vector<Unit> units;
        // The hit points show the element rule: the weaker element takes double, the stronger
        // half. SuperFire with power 6 takes 12 from a leaf unit (20 to 8), 3 from a water unit
        // (20 to 17) and 6 from one without element. For kinds that set a condition, power is the
        // number of turns: 5 for Trick, 10 for Sleep and LeafPoison.
        std::vector<After> after;
        int casterHpAfter;
        const char* image;
        // The points depend on the effect, not only on the floor. SuperFire and HyperFire take the
        // slope the other way round: floor 9 is at y = 360 + 8 for the scatter, but the blaze
        // starts from 360 - 8 and is drawn 96 higher, at 256. The fire wall's rows don't follow
        // the caster's height at all.
        Points drawnAt;  // the first frame of the effects
        // Not looked at when drawnAt is empty, as in the rows where nobody is in range.
        int firstCell;   // of the first draw, -1 for a plain image
    };
    // The caster's cell is (480, 360); one floor is 64 right and 8 up.
    const Case cases[] = {
        {"blaze on a leaf enemy, drawn lower than the floor",
         "SuperFire",
         0,
         10,
         50,
         {},
         {{11, kEnemy, kLeaf, 20}},
         {{8}},
         50,
         "data/effect/Fire.png",
         {{528, 272}},
         1},
        {"blaze facing down on water, drawn higher",
         "SuperFire",
         1,
         10,
         50,
         {},
         {{9, kEnemy, kWater, 20}},
         {{17}},
         50,
         "data/effect/Fire.png",
         {{400, 256}},
         1},
        {"blaze on an empty floor still burns there",
         "SuperFire",
         0,
         10,
         50,
         {},
         {{12, kEnemy, kNoElement, 20}},
         {{20}},
         50,
         "data/effect/Fire.png",
         {{528, 272}},
         1},
        {"prominence: a column up from the target",
         "HyperFire",
         1,
         10,
         50,
         {},
         {{9, kEnemy, kNoElement, 20}, {8, kEnemy, kNoElement, 20}},
         {{10}, {20}},
         50,
         "data/effect/Fire.png",
         Join({Column(400, 276 - 96, -96, 9), {{400, 276}, {400, 276}}}),
         -1},
        {"fire ball reaches three floors and no nearer",
         "FireBall",
         0,
         10,
         50,
         {},
         {{11, kEnemy, kNoElement, 20}, {13, kEnemy, kLeaf, 20}},
         {{20}, {14}},
         50,
         "data/effect/Fire2.png",
         {{656, 256}},
         17},
        {"fire ball into the ground below the tower",
         "FireBall",
         1,
         2,
         50,
         {},
         {{1, kEnemy, kNoElement, 20}},
         {{20}},
         50,
         "data/effect/Fire2.png",
         {{272, 304}},
         17},
        {"fire wall, one side: 6",
         "FireWall",
         1,
         10,
         50,
         {},
         {{11, kEnemy, kNoElement, 20}, {12, kEnemy, kNoElement, 20}},
         {{14}, {20}},
         50,
         "data/effect/Fire.png",
         Join({Column(528, 96, 96, 9), Column(400, 96, 96, 9)}),
         -1},
        {"fire wall, surrounded: 12 on each side",
         "FireWall",
         0,
         10,
         50,
         {},
         {{11, kEnemy, kLeaf, 30}, {9, kStatue, kNoElement, 20}, {8, kEnemy, kNoElement, 20}},
         {{6}, {8}, {20}},
         50,
         "data/effect/Fire.png",
         Join({Column(528, 96, 96, 9), Column(400, 96, 96, 9)}),
         -1},
        {"flowers on the whole line, allies too",
         "SuperLeaf",
         0,
         10,
         50,
         {},
         {{11, kEnemy, kNoElement, 20},
          {12, kPlayer, kNoElement, 20},
          {13, kEnemy, kWater, 20},
          {14, kEnemy, kNoElement, 20}},
         {{17}, {17}, {14}, {20}},
         50,
         "data/effect/Leaf.png",
         {{528, 272}, {592, 264}, {656, 256}},
         10},
        {"four floors down, a statue too",
         "HyperLeaf",
         1,
         10,
         50,
         {},
         {{9, kStatue, kNoElement, 20}, {6, kEnemy, kFire, 20}, {5, kEnemy, kNoElement, 20}},
         {{14}, {17}, {20}},
         50,
         "data/effect/Leaf.png",
         {{400, 288}, {336, 296}, {272, 304}, {208, 312}},
         10},
        {"scatter both ways, only inside the tower",
         "LeafScatter",
         1,
         2,
         50,
         {},
         {{3, kEnemy, kNoElement, 20}, {1, kEnemy, kFire, 20}, {4, kEnemy, kWater, 20}, {5, kEnemy, kNoElement, 20}},
         {{18}, {19}, {16}, {20}},
         50,
         "data/effect/Leaf.png",
         {{528, 272}, {400, 288}, {592, 264}},
         0},
        {"snow-moon at the top: two sheets a floor",
         "LeafSword",
         0,
         19,
         50,
         {},
         {{20, kEnemy, kNoElement, 20}, {16, kEnemy, kWater, 20}, {15, kEnemy, kNoElement, 20}},
         {{16}, {12}, {20}},
         50,
         "data/effect/Leaf.png",
         {{528, 272}, {528, 272}, {400, 288}, {400, 288}, {336, 296}, {336, 296}, {272, 304}, {272, 304}},
         10},
        {"pollen on the other side only, five floors each way",
         "LeafPoison",
         0,
         10,
         50,
         {},
         {{11, kEnemy, kNoElement, 20},
          {9, kPlayer, kNoElement, 20},
          {12, kStatue, kNoElement, 20},
          {15, kEnemy, kFire, 1},
          {5, kEnemy, kNoElement, 20},
          {16, kEnemy, kNoElement, 20}},
         {{20, kPoison, 10}, {20}, {20}, {1, kPoison, 10}, {20, kPoison, 10}, {20}},
         50,
         "data/effect/Poison.png",
         {{560, 304},
          {432, 320},
          {624, 296},
          {368, 328},
          {688, 288},
          {304, 336},
          {752, 280},
          {240, 344},
          {816, 272},
          {176, 352}},
         0},
        {"mischief weakens whatever is in front",
         "Trick",
         1,
         10,
         50,
         {},
         {{9, kPlayer, kNoElement, 20}},
         {{20, kWeak, 5}},
         50,
         "data/effect/Leaf.png",
         {{400, 288}},
         0},
        {"mischief at nobody",
         "Trick",
         0,
         10,
         50,
         {},
         {{12, kEnemy, kNoElement, 20}},
         {{20}},
         50,
         "data/effect/Leaf.png",
         {{528, 272}},
         0},
        {"goddess water: 25 and every condition gone",
         "SuperWater",
         0,
         10,
         20,
         {4, 0, 3, 2},
         {{11, kEnemy, kNoElement, 20}},
         {{20}},
         45,
         "data/effect/Water.png",
         {{464, 248}},
         0},
        {"holy water: all of it",
         "HyperWater",
         1,
         10,
         1,
         {0, 5, 0, 0},
         {},
         {},
         50,
         "data/effect/Water.png",
         {{464, 248}},
         0},
        {"water gun past a statue",
         "WaterGun",
         0,
         10,
         50,
         {},
         {{12, kStatue, kNoElement, 20}, {14, kEnemy, kFire, 20}, {15, kEnemy, kNoElement, 20}},
         {{20}, {16}, {20}},
         50,
         "data/effect/Attack.png",
         {{720, 248}},
         0},
        {"water gun: only a statue and a friend",
         "WaterGun",
         0,
         10,
         50,
         {},
         {{11, kPlayer, kNoElement, 20}, {12, kStatue, kNoElement, 20}, {16, kEnemy, kNoElement, 20}},
         {{20}, {20}, {20}},
         50,
         "data/effect/Attack.png",
         {},
         0},
        {"sprinkler: the nearest foe on each side",
         "WaterSprinkler",
         1,
         10,
         50,
         {},
         {{11, kPlayer, kNoElement, 20},
          {12, kStatue, kNoElement, 20},
          {13, kEnemy, kFire, 20},
          {14, kEnemy, kNoElement, 20},
          {7, kEnemy, kLeaf, 20},
          {6, kEnemy, kNoElement, 20}},
         {{20}, {20}, {12}, {20}, {18}, {20}},
         50,
         "data/effect/Attack.png",
         {{656, 256}, {272, 304}},
         0},
        {"sprinkler with one side empty",
         "WaterSprinkler",
         0,
         10,
         50,
         {},
         {{5, kEnemy, kNoElement, 20}},
         {{16}},
         50,
         "data/effect/Attack.png",
         {{144, 320}},
         0},
        {"sleep past a statue",
         "Sleep",
         0,
         10,
         50,
         {},
         {{11, kStatue, kNoElement, 20}, {13, kEnemy, kNoElement, 20}, {14, kEnemy, kNoElement, 20}},
         {{20}, {20, kSleep, 10}, {20}},
         50,
         "data/effect/Water.png",
         {{656, 224}},
         0},
        {"sleep with nobody in range",
         "Sleep",
         1,
         10,
         50,
         {},
         {{4, kEnemy, kNoElement, 20}},
         {{20}},
         50,
         "data/effect/Water.png",
         {},
         0},
    };
    // Rows share floor 10 and its neighbours, so the tower has to be emptied before the next
    // caster and units are placed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        CStatus* caster = Caster(kPlayer, c.direction, c.casterFloor, c.casterHp);
        caster->conditions = c.casterConditions;
        std::vector<CStatus*> units;
        for (const Unit& u : c.units) units.push_back(Put(u));
        // An assertion, not an expectation, because the loop further down reads after[i] for each
        // unit and a shorter list would be read past its end.
        ASSERT_EQ(units.size(), c.after.size());
        CMagic* magic = CreateMagic(c.magic, caster);
        ASSERT_NE(magic, nullptr);
        // Read before the cast, since the magic is handed over there and the pointer is not used
        // afterwards. The task must be gone once Cast returns.
        int element = magic->element;
        Cast(magic);
        EXPECT_EQ(MainTaskList().FindTask("magic"), nullptr);
        EXPECT_EQ(caster->acted, 1);
        // The caster was placed without an element and takes on that of the magic. This holds for
        // the player's side; an enemy keeps its own, as the last test shows.
        EXPECT_EQ(caster->element, element);
        EXPECT_EQ(caster->hp, c.casterHpAfter);
        EXPECT_EQ(caster->conditions, (std::array<int, 4>{})) << "the caster's conditions";
        for (size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(units[i]->hp, c.after[i].hp) << "unit " << i;
            // Starts as four zeros, so a unit with condition -1 must have none at all, and a unit
            // with one condition must have no second one.
            std::array<int, 4> conditions{};
            if (c.after[i].condition >= 0) conditions[c.after[i].condition] = c.after[i].turns;
            EXPECT_EQ(units[i]->conditions, conditions) << "unit " << i;
        }
        // Draws exactly one frame after the cast. The effects move or change their cells from draw
        // to draw, so the expected points and the first cell hold for this frame only.
        Canvas().DrawAll();
        auto draws = Drawn(c.image);
        EXPECT_EQ(PointsOf(draws), c.drawnAt);
        if (!draws.empty()) {
            EXPECT_EQ(draws[0].cell, c.firstCell);
        }
    }
}

// Only the two floors next to the caster count as sides: units on 12 and 8 stand in both
// directions but one floor too far, and give no flash. The sound is requested in every row, even
// with nobody there.
TEST_F(MagicCatalogueATest, FireWallFlashesOnlyWhenBothSidesAreTaken) {
    struct Case {
        std::vector<int> floors;
        bool flash;
    };
    const Case cases[] = {{{11, 9}, true}, {{11}, false}, {{9}, false}, {{12, 8}, false}, {{}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.floors.size() << " units, flash " << c.flash);
        Clean();
        CStatus* caster = Caster(kPlayer, 0, 10);
        for (int f : c.floors) Put({f, kEnemy, kNoElement, 20});
        Cast(CreateMagic("FireWall", caster));
        EXPECT_EQ(WhiteFlashShown(), c.flash);
        EXPECT_TRUE(Requested("FireWall"));
        EXPECT_FALSE(Requested("Leaf"));  // the scatter family's effect is never shown
    }
}

// ------------------------------------------------------ the family slots

TEST_F(MagicCatalogueATest, TheFamilySlotsShowTheKindsOwnEffects) {
    // One caster serves the whole test. That is why the loops below empty only the canvas between
    // rows and do not call Clean.
    CStatus* caster = Caster(kPlayer, 0, 10);
    // Through the head of the family; target floor 12 is two floors up.
    struct FireCase {
        const char* name;
        std::vector<Draw> expected;
    };
    const FireCase fire[] = {
        {"Fire", {{592, 264, 11, 0, 0}}},
        {"SuperFire", {{592, 280, 1, 0, 0}}},
        {"HyperFire", {}},  // checked below: a plain image
    };
    for (const FireCase& c : fire) {
        SCOPED_TRACE(c.name);
        Canvas().Finalize();
        std::unique_ptr<CMagic> m(CreateMagic(c.name, caster));
        // The call goes through a pointer to the head of the family, so it shows that the derived
        // kind really overrides the slot. If it only hid the function, the plain Fire effect with
        // cell 11 would appear in each row.
        auto* head = dynamic_cast<CFire*>(m.get());
        ASSERT_NE(head, nullptr);
        // Floor 12 puts the blaze at x = 480 + 2 * 64 - 16 = 592 and y = 360 + 2 * 8 - 96 = 280,
        // with the slope reversed as in the casts above.
        head->SpawnEffect(12);
        Canvas().DrawAll();
        auto draws = Drawn("data/effect/Fire.png");
        // Nine column pieces come first and two pieces at the foot last, so index 10 is the
        // topmost of the 11. Its y is 360 + 16 - 76 = 300. The row's own list is empty, hence the
        // early continue.
        if (std::string(c.name) == "HyperFire") {
            ASSERT_EQ(draws.size(), 11u);
            EXPECT_EQ(std::make_pair(draws[10].x, draws[10].y), std::make_pair(592, 300));  // its foot
            EXPECT_EQ(draws[10].srcX, 384);
            continue;
        }
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(std::make_tuple(draws[0].x, draws[0].y, draws[0].cell),
                  std::make_tuple(c.expected[0].x, c.expected[0].y, c.expected[0].cell));
    }
    // The scatter family's slot covers the whole range; the fire wall has it but never shows it.
    struct ScatterCase {
        // Draws expected with floor 10 in the middle, far enough from both ends that no floor is
        // cut off: LeafScatter has 2 floors each way with one draw, 4 in all; LeafSword 3 each way
        // with two sheets, 12; FireWall 1 each way, 2.
        const char* name;
        size_t leafDraws;
    };
    const ScatterCase scatter[] = {{"LeafScatter", 4}, {"LeafSword", 12}, {"FireWall", 2}};
    for (const ScatterCase& c : scatter) {
        SCOPED_TRACE(c.name);
        Canvas().Finalize();
        std::unique_ptr<CMagic> m(CreateMagic(c.name, caster));
        auto* head = dynamic_cast<CLeafScatter*>(m.get());
        ASSERT_NE(head, nullptr);
        head->SpawnEffect();
        Canvas().DrawAll();
        EXPECT_EQ(Drawn("data/effect/Leaf.png").size(), c.leafDraws);
    }
}

// ------------------------------------------------------------ effects off

TEST_F(MagicCatalogueATest, WithEffectsOffEveryKindActsTheSameAndShowsNothing) {
    // The image and the sound that must appear with effects on. Several kinds share a sound, so
    // the name of the kind can't stand in for it.
    struct Case {
        const char* magic;
        const char* image;
        const char* sound;
    };
    const Case cases[] = {
        {"SuperFire", "data/effect/Fire.png", "SuperFire"},
        {"HyperFire", "data/effect/Fire.png", "HyperFire"},
        {"FireBall", "data/effect/Fire2.png", "FireBall"},
        {"FireWall", "data/effect/Fire.png", "FireWall"},
        {"SuperLeaf", "data/effect/Leaf.png", "Leaf"},
        {"HyperLeaf", "data/effect/Leaf.png", "Leaf"},
        {"LeafScatter", "data/effect/Leaf.png", "Leaf"},
        {"LeafSword", "data/effect/Leaf.png", "LeafSword"},
        {"LeafPoison", "data/effect/Poison.png", "LeafPoison"},
        {"Trick", "data/effect/Leaf.png", "Trick"},
        {"SuperWater", "data/effect/Water.png", "Water"},
        {"HyperWater", "data/effect/Water.png", "Water"},
        {"WaterGun", "data/effect/Attack.png", "WaterGun"},
        {"WaterSprinkler", "data/effect/Attack.png", "WaterGun"},
        {"Sleep", "data/effect/Water.png", "Water"},
    };
    // The sounds of all rows plus that of the plain Fire. With effects off none of them may be
    // requested, so a kind that plays another kind's sound is caught as well.
    const char* effectSounds[] = {"SuperFire", "HyperFire",  "FireBall", "FireWall", "Fire",    "Leaf",
                                  "LeafSword", "LeafPoison", "Trick",    "Water",    "WaterGun"};
    // What one run leaves behind. The first four fields must agree between the two runs; the
    // others tell whether anything was shown or heard.
    struct Outcome {
        std::vector<int> hp;
        std::vector<std::array<int, 4>> conditions;
        std::vector<std::string> log;
        int element;
        size_t drawn, effectImages;
        bool sound, anySound, flash;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magic);
        // Plays the same scene from the start with the given setting: 0 has effects on, 1 has them
        // off. The setting is written after Clean and before the cast.
        auto run = [&](int setting) {
            Clean();
            SaveRecord().SetSetting(kMagicEffects, setting);
            // Starts hurt and poisoned, so that healing and curing change something and a
            // difference between the runs could be seen.
            CStatus* caster = Caster(kPlayer, 0, 10, 30);
            caster->conditions[kPoison] = 3;
            // Chosen so that each kind finds a target: 11 is right in front, 9 right behind, so
            // the fire wall counts as surrounded, and 13 is the single floor the fire ball
            // reaches.
            std::vector<CStatus*> units = {Put({11, kEnemy, kLeaf, 40}), Put({9, kEnemy, kWater, 40}),
                                           Put({13, kEnemy, kNoElement, 40})};
            Cast(CreateMagic(c.magic, caster));
            Outcome o;
            o.hp.push_back(caster->hp);
            o.conditions.push_back(caster->conditions);
            for (CStatus* u : units) {
                o.hp.push_back(u->hp);
                o.conditions.push_back(u->conditions);
            }
            o.log = MessageWindow().lines;
            o.element = caster->element;
            o.sound = Requested(c.sound);
            o.anySound = false;
            for (const char* s : effectSounds) o.anySound = o.anySound || Requested(s);
            o.flash = Canvas().FindDraw("Effect") != nullptr;
            Canvas().DrawAll();
            o.drawn = Drawn(c.image).size();
            o.effectImages = EffectImagesDrawn();
            return o;
        };
        // The first run is the yardstick. It has to draw, sound and log something itself;
        // otherwise two runs that both do nothing would compare equal and prove nothing.
        Outcome on = run(0), off = run(1);
        EXPECT_GT(on.drawn, 0u);
        EXPECT_TRUE(on.sound);
        EXPECT_EQ(off.effectImages, 0u);
        EXPECT_FALSE(off.anySound);
        EXPECT_FALSE(off.flash);
        // Both neighbouring floors are taken, so the fire wall flashes, and no other kind may.
        EXPECT_EQ(on.flash, std::string(c.magic) == "FireWall");
        EXPECT_FALSE(on.log.empty());
        EXPECT_EQ(off.log, on.log);
        EXPECT_EQ(off.hp, on.hp);
        EXPECT_EQ(off.conditions, on.conditions);
        EXPECT_EQ(off.element, on.element);
    }
}

// --------------------------------------------------------------- effects

TEST_F(MagicCatalogueATest, SheetEffectsPlayTheirCellsOnceAndGo) {
    // The sheet runs through cells first to first + cells - 1, each held for the given number of
    // frames. dx and dy are the offset of the drawn corner from the point passed to the
    // constructor.
    struct Case {
        const char* what;
        std::function<CDraw*(int, int)> make;
        const char* image;
        const char* sound;
        int first, cells, frames, dx, dy;
        bool sinks;
    };
    const Case cases[] = {
        {"blaze", [](int x, int y) { return new CEffect_SuperFire(x, y); }, "data/effect/Fire.png", "SuperFire", 1, 4,
         4, -16, -96, false},
        {"fire ball", [](int x, int y) { return new CEffect_FireBall(x, y); }, "data/effect/Fire2.png", "FireBall", 17,
         2, 8, -16, -80, false},
        {"scatter", [](int x, int y) { return new CEffect_LeafScatter(x, y); }, "data/effect/Leaf.png", "Leaf", 0, 4, 4,
         -16, -80, false},
        {"mischief", [](int x, int y) { return new CEffect_Trick(x, y); }, "data/effect/Leaf.png", "Trick", 0, 8, 2,
         -16, -80, false},
        {"water gun", [](int x, int y) { return new CEffect_WaterGun(x, y); }, "data/effect/Attack.png", "WaterGun", 0,
         5, 3, -16, -80, false},
        {"pollen", [](int x, int y) { return new CEffect_Poison(x, y); }, "data/effect/Poison.png", "LeafPoison", 0, 4,
         4, 16, -48, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        Canvas().AddDraw(c.make(300, 400), 3000, "effect", true);
        // Asked before the first draw, so the sound must not wait until the effect is drawn.
        EXPECT_TRUE(Requested(c.sound));
        std::vector<int> expected;
        // The loop includes c.frames, so the first cell is shown for one draw more than the
        // others. The total is cells * frames + 1: 4 * 4 + 1 = 17 for the blaze, 5 * 3 + 1 = 16
        // for the water gun.
        for (int i = 0; i <= c.frames; ++i) expected.push_back(c.first);
        for (int k = 1; k < c.cells; ++k)
            for (int i = 0; i < c.frames; ++i) expected.push_back(c.first + k);
        std::vector<int> cells;
        for (size_t t = 0; t < expected.size(); ++t) {
            // Must stop the test, since the checks below count on a draw. It also tells an effect
            // that ends too early from one that shows a wrong cell.
            ASSERT_NE(Canvas().FindDraw("effect"), nullptr) << "gone before draw " << t;
            Canvas().DrawAll();
            auto draws = Drawn(c.image);
            ASSERT_EQ(draws.size(), 1u) << "draw " << t;
            cells.push_back(draws[0].cell);
            // Pollen falls 3 pixels with each draw, beginning with the second: from 400 - 48 = 352
            // at draw 0 to 352 + 3 * 16 = 400 at draw 16. The others stay where they are.
            int y = 400 + c.dy + (c.sinks ? 3 * static_cast<int>(t) : 0);
            EXPECT_EQ(std::make_pair(draws[0].x, draws[0].y), std::make_pair(300 + c.dx, y)) << "draw " << t;
        }
        EXPECT_EQ(cells, expected);
        // The effect removes itself during its last draw, not one draw later.
        EXPECT_EQ(Canvas().FindDraw("effect"), nullptr);
    }
}

// Two sheets are drawn in each frame, and the order is what is tested: the first draw lies beneath
// the second, so the cells from 10 on must come before those from 2 on.
TEST_F(MagicCatalogueATest, SnowMoonDrawsItsPetalsUnderItsBlades) {
    Canvas().AddDraw(new CEffect_LeafSword(300, 400), 3000, "effect", true);
    EXPECT_TRUE(Requested("LeafSword"));
    std::vector<std::pair<int, int>> cells;
    for (int t = 0; t < 17; ++t) {
        ASSERT_NE(Canvas().FindDraw("effect"), nullptr) << "gone before draw " << t;
        Canvas().DrawAll();
        auto draws = Drawn("data/effect/Leaf.png");
        ASSERT_EQ(draws.size(), 2u);
        for (const Draw& d : draws) EXPECT_EQ(std::make_pair(d.x, d.y), std::make_pair(284, 320));
        cells.emplace_back(draws[0].cell, draws[1].cell);
    }
    EXPECT_EQ(Canvas().FindDraw("effect"), nullptr);
    std::vector<std::pair<int, int>> expected;
    for (int t = 0; t < 17; ++t) {
        // Same timing as the single sheets: draws 0 to 4 give k = 0, then four draws each. Draw 5
        // gives (5 - 1) / 4 = 1, draw 9 gives 2, draw 13 gives 3, and draw 16 is still 3. So the
        // pairs run from (10, 2) to (13, 5).
        int k = t < 5 ? 0 : (t - 1) / 4;
        expected.emplace_back(10 + k, 2 + k);
    }
    EXPECT_EQ(cells, expected);
}

// Unlike the sheet effects these repeat one unchanging picture for 16 draws, with no extra first
// draw, and are then gone.
TEST_F(MagicCatalogueATest, FireColumnsBurnSixteenFrames) {
    struct Case {
        const char* what;
        std::function<CDraw*()> make;
        const char* sound;
        std::vector<Draw> frame;  // the same every frame
    };
    std::vector<Draw> wall, prominence;
    // Nine pieces at fixed heights 96 to 864. The y of 400 given to the constructor has no part in
    // them; only x is used, as 300 - 16 = 284.
    for (int row = 96; row <= 864; row += 96) wall.push_back({284, row, -1, 192, 384});
    // Here the column does hang on the given point: the foot is at 400 - 76 = 324 and the nine
    // pieces go up from it, from 228 to -540. The two foot pieces follow, so they are drawn over
    // nothing but each other, the one from 384 last.
    for (int k = 96; k <= 864; k += 96) prominence.push_back({284, 324 - k, -1, 192, 384});
    prominence.push_back({284, 324, -1, 96, 384});
    prominence.push_back({284, 324, -1, 384, 384});
    const Case cases[] = {
        {"wall", [] { return new CEffect_FireWall(300, 400); }, "FireWall", wall},
        {"prominence", [] { return new CEffect_HyperFire(300, 400); }, "HyperFire", prominence},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        Canvas().AddDraw(c.make(), 3000, "effect", true);
        EXPECT_TRUE(Requested(c.sound));
        for (int t = 0; t < 16; ++t) {
            ASSERT_NE(Canvas().FindDraw("effect"), nullptr) << "gone before draw " << t;
            Canvas().DrawAll();
            // Read straight from the kit, because Draw does not keep width and height and they are
            // compared here. The cell of the expected pieces is not compared.
            auto draws = nullKit->DrawsOf("data/effect/Fire.png");
            ASSERT_EQ(draws.size(), c.frame.size()) << "draw " << t;
            for (size_t i = 0; i < draws.size(); ++i) {
                const auto& d = draws[i];
                const Draw& e = c.frame[i];
                EXPECT_EQ(std::make_tuple(d.x, d.y, d.srcX, d.srcY, d.w, d.h),
                          std::make_tuple(e.x, e.y, e.srcX, e.srcY, 96, 96))
                    << "draw " << t << " piece " << i;
            }
        }
        EXPECT_EQ(Canvas().FindDraw("effect"), nullptr);
    }
}

// An effect must count its draws itself and not lean on a loaded image, or it would stay on the
// canvas for good when its sheet can't be found.
TEST_F(MagicCatalogueATest, EffectsEndOnTimeWithoutTheirImages) {
    std::string empty = testing_support::FreshDir("noimages");
    // From here on the data files are looked for in an empty folder only, so none of the effects
    // finds its image. This has to come before the effects are made.
    datafiles::SetRoots({empty});
    struct Case {
        std::function<CDraw*()> make;
        // The draw in which the effect ends, the same numbers as with images: cells * frames + 1
        // for the sheets, 16 for the two fire columns.
        int draws;
    };
    const Case cases[] = {
        {[] { return new CEffect_SuperFire(0, 0); }, 17},   {[] { return new CEffect_FireBall(0, 0); }, 17},
        {[] { return new CEffect_LeafScatter(0, 0); }, 17}, {[] { return new CEffect_Trick(0, 0); }, 17},
        {[] { return new CEffect_WaterGun(0, 0); }, 16},    {[] { return new CEffect_Poison(0, 0); }, 17},
        {[] { return new CEffect_LeafSword(0, 0); }, 17},   {[] { return new CEffect_FireWall(0, 0); }, 16},
        {[] { return new CEffect_HyperFire(0, 0); }, 16}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        Canvas().AddDraw(c.make(), 3000, "effect", true);
        // Starts at 1, so it makes one draw fewer than the row says. The effect must still be
        // there after these and be gone after the single draw that follows.
        for (int t = 1; t < c.draws; ++t) Canvas().DrawAll();
        EXPECT_NE(Canvas().FindDraw("effect"), nullptr);
        Canvas().DrawAll();
        EXPECT_EQ(Canvas().FindDraw("effect"), nullptr);
    }
    std::filesystem::remove_all(empty);
}

// ------------------------------------------------------- the turn loop

namespace {
// Plays real turns with the player in the test tower. The tower's own enemies are removed first,
// so that only those a test places can act, stand in line or be hit.
class CatalogueLoopTest : public TowerTest {
protected:
    void SetUp() override {
        TowerTest::SetUp();
        RemoveEnemies();
        Frame(12);
    }
    // Notes a white flash while waiting for the player's turn.
    void OnWaitingFrame() override {
        auto* flash = dynamic_cast<CFlash*>(Canvas().FindDraw("Effect"));
        if (flash && flash->colour.r == 255 && flash->colour.g == 255 && flash->colour.b == 255) flashed = true;
    }
    using TowerTest::Place;
    // An overload next to the inherited Place, which the using declaration keeps visible. It sets
    // both hit points and their maximum, so the damage can be read off the round number the test
    // chose.
    CUnitBase* Place(const char* kind, int floor, int hp) {
        CUnitBase* u = PlaceUnit(CreateEnemy(kind), floor, kind);
        EXPECT_NE(u, nullptr);
        if (u) u->status->hp = u->status->maxHp = hp;
        return u;
    }
    bool flashed = false;
};
}  // namespace

// The same rule as in the cast tests, but through the button and the full turn. Enemies have 50
// hit points: 50 - 12 = 38 between two, 50 - 6 = 44 with one side free. They survive the wall, so
// their pointers are still good for the checks and the removal.
TEST_F(CatalogueLoopTest, HerFireWallBurnsTwelveWhenSurroundedAndSixOtherwise) {
    struct Case {
        std::vector<int> below, above;  // enemies one floor away
        int hpAfter;
        bool flash;
    };
    const int f = CTestTowerInit::kPlayerFloor;
    const Case cases[] = {{{f - 1}, {f + 1}, 38, true}, {{}, {f + 1}, 44, false}, {{f - 1}, {}, 44, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "below " << c.below.size() << " above " << c.above.size());
        // The click below counts as her action, so it has to be made in her own turn; the previous
        // row may have left the loop elsewhere.
        UntilPlayerTurn();
        // The enemies of the earlier rows may have struck her, and she must live through each row.
        player->status->hp = player->status->maxHp;
        std::vector<CUnitBase*> enemies;
        for (int floor : c.below) enemies.push_back(Place("Zako", floor, 50));
        for (int floor : c.above) enemies.push_back(Place("Zako", floor, 50));
        CMagicPool* pool = PlayerMagic();
        ASSERT_NE(pool, nullptr);
        ASSERT_TRUE(pool->Add(CreateMagic("FireWall", player->status), "FireWall"));
        // Add puts the new magic at the end, so the last slot is the one to click, however many
        // she holds by then.
        int slot = pool->Count() - 1;
        // The flag and the log are cleared right before the click, so what is found afterwards
        // belongs to this cast and not to an earlier row.
        flashed = false;
        MessageWindow().lines.clear();
        ClickButton(SlotX(slot), 30);
        EXPECT_TRUE(Logged("「炎の壁」を唱えた。"));
        UntilPlayerTurn();
        for (CUnitBase* e : enemies) EXPECT_EQ(e->status->hp, c.hpAfter);
        EXPECT_EQ(flashed, c.flash);
        EXPECT_EQ(player->status->element, kFire);
        // The next row names which sides are taken, so an enemy left standing here would make her
        // surrounded when she should not be.
        for (CUnitBase* e : enemies) RemoveUnit(e);
    }
}

// Caster on f + 3, its friend on f + 2, nobody on f + 1 and the player on f. The flowers reach
// three floors ahead, so she is hit on the last of them and the friend on the way.
TEST_F(CatalogueLoopTest, AnEnemysFlowersHitItsFriendInTheLine) {
    const int f = CTestTowerInit::kPlayerFloor;
    CStatus* s = player->status;
    UntilPlayerTurn();
    CUnitBase* caster = Place("Zako", f + 3, 50);
    // Differs from the leaf element of the magic, so the check at the end can tell whether the
    // cast changed it.
    caster->status->element = kWater;
    caster->actions.AddTask(new CEnemyMagic(caster->status, new CSuperLeaf(caster->status), 0, 100, ""), 0, "magic",
                            true);
    CUnitBase* between = Place("Zako", f + 2, 50);
    // A name of its own, as both enemies are of the same kind and the log line must show which one
    // was hit.
    between->status->displayName = "巻き添え";
    UntilPlayerTurn();
    s->direction = 1;  // her attack goes to the empty floor below
    s->hp = s->maxHp;
    // Taken after the refill and before her move, so the difference at the end is what this one
    // round cost her: 3 from the flowers, the same as the friend lost.
    int hp = s->hp;
    MessageWindow().lines.clear();
    ClickButton(200, 30);
    UntilPlayerTurn();
    EXPECT_TRUE(Logged("巻き添えは3のダメージを受けた。"));
    EXPECT_EQ(between->status->hp, 47);
    EXPECT_EQ(s->hp, hp - 3);
    EXPECT_EQ(caster->status->hp, 50);
    EXPECT_EQ(caster->status->element, kWater);  // an enemy keeps its element
    // Being hit by a leaf magic gives no element, and she has cast none herself.
    EXPECT_EQ(s->element, kNoElement);
}
