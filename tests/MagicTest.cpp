// Magics: the factory, target search, the shared end of a cast, the fire,
// leaf and water kinds and their effects, the enemy poison, the pool with
// its record, the distribution tables and learning.
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <typeinfo>

#include "CastFixture.h"
#include "Fixture.h"
#include "battle/Tower.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "kernel/SoundEffect.h"
#include "magic/ElementPurge.h"
#include "magic/ElementTrans.h"
#include "magic/EnemyPoison.h"
#include "magic/Fire.h"
#include "magic/FireBall.h"
#include "magic/FireWall.h"
#include "magic/HyperFire.h"
#include "magic/HyperLeaf.h"
#include "magic/HyperWater.h"
#include "magic/Leaf.h"
#include "magic/LeafPoison.h"
#include "magic/LeafScatter.h"
#include "magic/LeafSword.h"
#include "magic/LifeUp.h"
#include "magic/Lightning.h"
#include "magic/Magic.h"
#include "magic/MagicBuilder.h"
#include "magic/MagicPool.h"
#include "magic/Normal.h"
#include "magic/PositionBlow.h"
#include "magic/PositionChange.h"
#include "magic/PowerUp.h"
#include "magic/Punch.h"
#include "magic/RareLifeUp.h"
#include "magic/Sealed.h"
#include "magic/SetStone.h"
#include "magic/Sleep.h"
#include "magic/SuperFire.h"
#include "magic/SuperLeaf.h"
#include "magic/SuperWater.h"
#include "magic/Trick.h"
#include "magic/Water.h"
#include "magic/WaterGun.h"
#include "magic/WaterSprinkler.h"
#include "persistence/Bytes.h"
#include "persistence/Gallery.h"
#include "persistence/Save.h"
#include "platform/Cp932.h"
#include "presentation/ActionPose.h"
#include "presentation/AnimationSheet.h"
#include "presentation/Effect_Fire.h"
#include "presentation/Effect_GetMagic.h"
#include "presentation/Effect_Leaf.h"
#include "presentation/Effect_Water.h"
#include "ui/MessageWindow.h"

namespace {

// These are the phase values that CStatus takes as its third argument. A search compares them with
// the caster's phase, so a unit counts as ally or foe relative to who casts. kStatue is a side of
// its own, which a magic may skip.
constexpr int kPlayer = 0, kEnemy = 1, kStatue = 2;

// A unit that only stands there: a status, a sheet, no actions.
struct Dummy : CUnitBase {
    // hp goes into the status as its first constructor argument, so it sets the maximum as well as
    // the current hit points. A test that wants a wounded unit lowers status->hp afterwards.
    Dummy(int phase, int element, int hp, std::string name)
        : phase(phase), element(element), hp(hp), name(std::move(name)) {}
    // The status exists from here on, not from the constructor. Put reads placed->status as soon
    // as PlaceUnit returns, so it depends on the unit having been initialised by then with
    // startFloor already set.
    void Init() override {
        status = new CStatus(hp, 1, phase, element);
        status->floor = startFloor;
        status->displayName = name;
        sheet = new CAnimationSheet("data/Enemy/Zakest.png", 32, 32);
    }
    void Update() override {}
    // The pose entry is looked up by both pointers, so Forget has to come before the deletes.
    // Every status pointer that a test got from Put or Caster dies here as well.
    void Finalize() override {
        CActionPose::Forget(sheet, status);
        delete sheet;
        delete status;
        sheet = nullptr;
        status = nullptr;
    }
    int phase, element, hp;
    std::string name;
};

// A plain description of a unit for the case tables. The order is floor, phase, element, hit
// points, so {11, kEnemy, kLeaf, 20} is a leaf enemy with 20 hit points on floor 11.
struct Unit {
    int floor, phase, element, hp;
};

// The n-th values the kit's generator gives after Seed(seed) for Rand(99), Rand(m) ...
std::vector<int> Draws(uint32_t seed, const std::vector<int>& ranges) {
    // A kit of its own keeps the prediction apart from the generator under test. Callers can
    // therefore work out expected values before or after seeding kit() without using up one of its
    // draws.
    NullKit k;
    k.Random().Seed(seed);
    std::vector<int> out;
    for (int n : ranges) out.push_back(k.Random().Rand(n));
    return out;
}

// A seed whose first Rand(99) + 1 is r.
uint32_t SeedForRoll(int r) {
    // Rand(99) includes its upper bound, so the roll runs from 1 to 100 and r must lie in that
    // range. The search takes the first seed that fits, which makes the result the same on every
    // run. If none fits, the test is marked as failed and seed 0 is returned so that the caller
    // can go on.
    for (uint32_t s = 0; s < 200000; ++s)
        if (Draws(s, {99})[0] + 1 == r) return s;
    ADD_FAILURE() << "no seed gives " << r;
    return 0;
}

class MagicTest : public CastTest {
protected:
    // Returns the status of the placed unit, or null after a recorded failure when the floor did
    // not take it. The Dummy owns the status and deletes it in Finalize, so the pointer must not
    // be used once the unit has been cleared away.
    CStatus* Put(const Unit& u, const std::string& name = "的") {
        CUnitBase* placed = PlaceUnit(new Dummy(u.phase, u.element, u.hp, name), u.floor, "Dummy");
        EXPECT_NE(placed, nullptr) << "floor " << u.floor;
        return placed ? placed->status : nullptr;
    }
    // The caster on floor 10 with its cell at (480, 360).
    CStatus* Caster(int phase = kPlayer, int direction = 0, int hp = 50, int floor = 10) {
        // Direction 0 faces up the tower and 1 faces down: from floor 10 a magic of range 1
        // reaches floor 11 or floor 9. The cell is set by hand because the expected effect
        // positions in the cast tests are counted from (480, 360).
        CStatus* s = Put({floor, phase, kNoElement, hp}, phase == kPlayer ? "ruz" : "敵");
        s->direction = direction;
        s->cellX = 480;
        s->cellY = 360;
        return s;
    }
    static std::vector<std::pair<int, int>> Positions(const std::vector<NullKit::DrawnImage>& draws) {
        std::vector<std::pair<int, int>> out;
        for (const auto& d : draws) out.emplace_back(d.x, d.y);
        return out;
    }
    // Drawing has a side effect: one pass moves each effect on by one frame. The expected
    // positions are those of the first pass after a cast, so this is to be called once per cast. A
    // second call would find the water effect 3 pixels lower.
    std::vector<std::pair<int, int>> DrawnAt(const std::string& image) {
        Canvas().DrawAll();
        return Positions(nullKit->DrawsOf(image));
    }
};

// Compares the exact dynamic type, so a class derived from T does not count as T, which a
// dynamic_cast would allow. A null magic gives false instead of reaching typeid, which throws for
// a dereferenced null pointer.
template <class T>
bool Is(const CMagic* m) {
    return m && typeid(*m) == typeid(T);
}

}  // namespace

// ---------------------------------------------------------------- factory

TEST_F(MagicTest, CreateMagicKnowsExactlyTheThirtyNames) {
    // Kinds still to be written give null; each gets its class here as it arrives.
    struct Case {
        const char* name;
        bool (*is)(const CMagic*);
    };
    const Case cases[] = {
        {"Move", Is<CNormal>},
        {"ElementTrans", Is<CElementTrans>},
        {"PositionChange", Is<CPositionChange>},
        {"LifeUp", Is<CLifeUp>},
        {"Blow", Is<CPositionBlow>},
        {"SetStone", Is<CSetStone>},
        {"Sealed", Is<CSealed>},
        {"ElementPurge", Is<CElementPurge>},
        {"Punch", Is<CPunch>},
        {"Fire", Is<CFire>},
        {"FireBall", Is<CFireBall>},
        {"SuperFire", Is<CSuperFire>},
        {"HyperFire", Is<CHyperFire>},
        {"FireWall", Is<CFireWall>},
        {"Water", Is<CWater>},
        {"WaterGun", Is<CWaterGun>},
        {"WaterSprinkler", Is<CWaterSprinkler>},
        {"SuperWater", Is<CSuperWater>},
        {"Sleep", Is<CSleep>},
        {"HyperWater", Is<CHyperWater>},
        {"Leaf", Is<CLeaf>},
        {"LeafSword", Is<CLeafSword>},
        {"LeafScatter", Is<CLeafScatter>},
        {"SuperLeaf", Is<CSuperLeaf>},
        {"HyperLeaf", Is<CHyperLeaf>},
        {"LeafPoison", Is<CLeafPoison>},
        {"Trick", Is<CTrick>},
        {"RareLifeUp", Is<CRareLifeUp>},
        {"Lightning", Is<CLightning>},
        {"PowerUp", Is<CPowerUp>},
    };
    std::set<std::string> names;
    for (const Case& c : cases) names.insert(c.name);
    // A name entered twice would collapse in the set and leave 29, so this catches a copied row
    // that the loop below would accept without complaint.
    ASSERT_EQ(names.size(), 30u);

    // Declared before the loop so that it outlives the magics built there, which keep a pointer to
    // it.
    CStatus caster(10, 1, kPlayer, kNoElement);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CMagic> m(CreateMagic(c.name, &caster));
        if (!c.is) {
            EXPECT_EQ(m, nullptr) << "a new kind: name its class in this table";
            continue;
        }
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(c.is(m.get())) << typeid(*m).name();
        EXPECT_EQ(m->caster, &caster);
        EXPECT_EQ(m->internalName, "");  // the pool names it
    }
    // Byte for byte, exact in length.
    const std::string outside[] = {"move", "",      "fire",  "FIRE",   "Fire ",       " Fire", std::string("Fire\0", 5),
                                   "Fir",  "Fires", "Nomal", "Normal", "EnemyPoison", "CFire", "火拳"};
    // The name with an embedded NUL is five bytes long. A comparison that stops at the NUL would
    // take it for "Fire", and so would one that trims blanks for "Fire " and " Fire".
    for (const std::string& name : outside) EXPECT_EQ(CreateMagic(name, &caster), nullptr) << "[" << name << "]";
}

TEST_F(MagicTest, DescriptorValuesAndInitRestoresThem) {
    struct Case {
        const char* what;
        std::function<CMagic*(CStatus*)> make;
        const char *display, *shortName, *description;
        int element, power, range, shape;
        bool skips;
    };
    const Case cases[] = {
        {"Fire", [](CStatus* s) { return CreateMagic("Fire", s); }, "火拳", "火拳",
         "目の前にいる敵に3のダメージを与える。", kFire, 3, 1, kAtRange, false},
        {"Leaf", [](CStatus* s) { return CreateMagic("Leaf", s); }, "落花", "落花",
         "前方3階分にいる敵全員に1のダメージを与える。", kLeaf, 1, 3, kLineAhead, false},
        {"Water", [](CStatus* s) { return CreateMagic("Water", s); }, "癒しの水", "癒し",
         "自分の体力を15だけ回復する。", kWater, 15, 0, kSelf, false},
        {"EnemyPoison", [](CStatus* s) { return new CEnemyPoison(s); }, "毒水", "",
         "目の前にいる敵を7ターンの間毒状態にする。", kWater, 7, 1, kNearestAhead, false},
    };
    // The power of 4 differs from the power of each magic in the table (3, 1, 15 and 7). A magic
    // that wrote its own power into the caster would be noticed by the check after the loop.
    CStatus caster(10, 4, kEnemy, kLeaf);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CMagic> m(c.make(&caster));
        ASSERT_NE(m, nullptr);
        auto check = [&](const MagicDescriptor& d) {
            EXPECT_EQ(d.displayName, c.display);
            EXPECT_EQ(d.shortName, c.shortName);
            EXPECT_EQ(d.description, c.description);
            EXPECT_EQ(d.element, c.element);
            EXPECT_EQ(d.power, c.power);
            EXPECT_EQ(d.range, c.range);
            EXPECT_EQ(d.rangeShape, c.shape);
            EXPECT_EQ(d.skipsStatues, c.skips);
            // The bitwise or of the three values is zero just when each of them is zero, so one
            // comparison covers the whole reserved array.
            EXPECT_EQ(d.reserved[0] | d.reserved[1] | d.reserved[2], 0);
        };
        // The first check runs before Init, so the constructor alone must already give the full
        // descriptor. The pool and the menus can then read a magic that was never put into the
        // task list.
        check(m->Descriptor());
        // Scribble over everything; Init puts the kind's values back and leaves the name alone.
        m->displayName = m->shortName = m->description = "x";
        // The internal name is the key under which the pool saves a magic and the factory rebuilds
        // it. Init runs again at each registration, so clearing the name there would lose the
        // magic from the next record.
        m->internalName = "Named";
        m->element = 9;
        m->power = m->range = m->rangeShape = -4;
        m->reserved[1] = 5;
        // Inverting the expected value, instead of writing a fixed one, makes sure that the flag
        // is wrong before Init whatever the kind's own setting is.
        m->skipsStatues = !c.skips;
        m->Init();
        check(m->Descriptor());
        EXPECT_EQ(m->Descriptor().internalName, "Named");
        EXPECT_EQ(m->caster, &caster);
    }
    EXPECT_EQ(caster.power, 4);  // building a magic never touches its caster
    EXPECT_EQ(caster.element, kLeaf);
}

// ------------------------------------------------------------ target search

TEST_F(MagicTest, NearestTargetPassesOverItsOwnSideAndStatues) {
    struct Case {
        const char* what;
        int casterPhase, dir;
        bool skips;
        std::vector<std::pair<int, int>> units;  // floor, phase
        int expected;                            // floor of the target, 0 for none
    };
    const Case cases[] = {
        {"first enemy ahead", kPlayer, +1, false, {{12, kEnemy}, {14, kEnemy}}, 12},
        {"statue passed over", kPlayer, +1, true, {{11, kStatue}, {13, kEnemy}}, 13},
        {"statue taken when not skipped", kPlayer, +1, false, {{11, kStatue}, {13, kEnemy}}, 11},
        {"only a statue, skipped", kPlayer, +1, true, {{11, kStatue}}, 0},
        {"same side passed over", kPlayer, +1, false, {{11, kPlayer}, {12, kEnemy}}, 12},
        {"same side only", kPlayer, +1, false, {{11, kPlayer}, {15, kPlayer}}, 0},
        {"at the range's end", kPlayer, +1, false, {{15, kEnemy}}, 15},
        {"beyond the range", kPlayer, +1, false, {{16, kEnemy}}, 0},
        {"looking down", kPlayer, -1, false, {{12, kEnemy}, {8, kEnemy}}, 8},
        {"nothing below", kPlayer, -1, false, {{12, kEnemy}}, 0},
        {"enemy passes over enemies", kEnemy, +1, false, {{11, kEnemy}, {12, kEnemy}, {14, kPlayer}}, 14},
        {"enemy beside enemies only", kEnemy, +1, false, {{11, kEnemy}, {13, kEnemy}}, 0},
        {"enemy takes a statue", kEnemy, +1, false, {{12, kStatue}, {14, kPlayer}}, 12},
        {"enemy skips the statue", kEnemy, +1, true, {{12, kStatue}, {14, kPlayer}}, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty tower. A unit left from the case before could stand
        // nearer than the expected target and be found first.
        Clean();
        CStatus* caster = Caster(c.casterPhase);
        for (auto [floor, phase] : c.units) Put({floor, phase, kNoElement, 10});
        CMagic m(caster);
        // The base class is enough here, because the search depends on the caster, the range and
        // the statue flag. With range 5 from floor 10, floor 15 is the last one reached and floor
        // 16 is already outside.
        m.range = 5;
        m.skipsStatues = c.skips;
        CUnitBase* target = m.NearestTarget(c.dir);
        // Zero can stand for "no target" because no case places a unit on floor 0.
        EXPECT_EQ(target ? target->status->floor : 0, c.expected);
    }
    // Below the tower there is nothing, and nothing breaks.
    Clean();
    // Looking down from floor 2 with range 5 covers floors 1 down to -3. The search has to step
    // over the numbers that are no floors and give null, and it must still find the enemy placed
    // on floor 1 afterwards.
    CStatus* low = Caster(kPlayer, 1, 50, 2);
    CMagic m(low);
    m.range = 5;
    EXPECT_EQ(m.NearestTarget(-1), nullptr);
    Put({1, kEnemy, kNoElement, 10});
    ASSERT_NE(m.NearestTarget(-1), nullptr);
    EXPECT_EQ(m.NearestTarget(-1)->status->floor, 1);
}

// ------------------------------------------------------------------ casts

TEST_F(MagicTest, FireLeafAndWaterHitHealAndPlaceTheirEffects) {
    struct Case {
        const char* what;
        const char* magic;
        int direction, casterHp, casterFloor;
        std::vector<Unit> units;
        // One value per entry of units, in the same order. Fire's 3 against leaf doubles to 6, so
        // 20 becomes 14. Against water it halves to 1.5 and rounds up to 2, giving 18. Leaf's 1
        // against fire halves to 0.5 and still takes 1, giving 19.
        std::vector<int> hpAfter;
        int casterHpAfter;
        const char* image;
        // For a target n floors ahead the place is x = 480 + 64n - 16 and y = 360 - 8n - 80, with
        // n negative when facing down. For n = -3 that is (272, 304). Water is drawn over the
        // caster herself at (480 - 16, 360 - 112). Floors without a unit, and even places below
        // the tower, get their effect too.
        std::vector<std::pair<int, int>> drawnAt;
    };
    // The caster's cell is (480, 360); one floor is 64 right and 8 up.
    const Case cases[] = {
        {"fire on a leaf enemy: double",
         "Fire",
         0,
         50,
         10,
         {{11, kEnemy, kLeaf, 20}},
         {14},
         50,
         "data/effect/Fire.png",
         {{528, 272}}},
        {"fire facing down on water: half, rounded up",
         "Fire",
         1,
         50,
         10,
         {{9, kEnemy, kWater, 20}},
         {18},
         50,
         "data/effect/Fire.png",
         {{400, 288}}},
        {"fire reaches one floor only",
         "Fire",
         0,
         50,
         10,
         {{12, kEnemy, kNoElement, 20}},
         {20},
         50,
         "data/effect/Fire.png",
         {{528, 272}}},
        {"fire hits a statue",
         "Fire",
         0,
         50,
         10,
         {{11, kStatue, kNoElement, 10}},
         {7},
         50,
         "data/effect/Fire.png",
         {{528, 272}}},
        {"leaf hits the whole line, allies too",
         "Leaf",
         0,
         50,
         10,
         {{11, kEnemy, kNoElement, 20},
          {12, kPlayer, kNoElement, 20},
          {13, kEnemy, kWater, 20},
          {14, kEnemy, kNoElement, 20}},
         {19, 19, 18, 20},
         50,
         "data/effect/Leaf.png",
         {{528, 272}, {592, 264}, {656, 256}}},
        {"leaf off the bottom of the tower",
         "Leaf",
         1,
         50,
         2,
         {{1, kEnemy, kFire, 20}},
         {19},
         50,
         "data/effect/Leaf.png",
         {{400, 288}, {336, 296}, {272, 304}}},
        {"water heals 15", "Water", 0, 20, 10, {}, {}, 35, "data/effect/Water.png", {{464, 248}}},
        {"water up to the maximum",
         "Water",
         1,
         40,
         10,
         {{11, kEnemy, kNoElement, 5}},
         {5},
         50,
         "data/effect/Water.png",
         {{464, 248}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        // The caster is built with 50 hit points and wounded afterwards, which keeps the maximum
        // at 50. Water then gives 20 + 15 = 35 in one case, while 40 + 15 = 55 stops at 50 in the
        // other.
        CStatus* caster = Caster(kPlayer, c.direction, 50, c.casterFloor);
        caster->hp = c.casterHp;
        std::vector<CStatus*> units;
        for (const Unit& u : c.units) units.push_back(Put(u));
        Cast(CreateMagic(c.magic, caster));
        // The magic has to leave the task list by itself when it is done, and the caster's turn
        // must be marked as used even when the cast hit nobody.
        EXPECT_EQ(MainTaskList().FindTask("magic"), nullptr);
        EXPECT_EQ(caster->acted, 1);
        for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i]->hp, c.hpAfter[i]) << "unit " << i;
        EXPECT_EQ(caster->hp, c.casterHpAfter);
        // The effects outlive the magic that made them: its task is already gone, yet the canvas
        // still holds their draws.
        EXPECT_EQ(DrawnAt(c.image), c.drawnAt);
    }
}

TEST_F(MagicTest, WithEffectsOffTheSameCastShowsNothing) {
    struct Case {
        const char* magic;
        const char* image;
        const char* sound;
    };
    const Case cases[] = {{"Fire", "data/effect/Fire.png", "Fire"},
                          {"Leaf", "data/effect/Leaf.png", "Leaf"},
                          {"Water", "data/effect/Water.png", "Water"}};
    struct Outcome {
        std::vector<int> hp;
        std::vector<std::string> log;
        size_t drawn;
        bool sound;
        int element;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magic);
        // Builds the same scene from scratch for each setting and returns what can be observed.
        // Setting 0 shows effects and 1 hides them, so two outcomes may differ in the drawn count
        // and the sound but in nothing else.
        auto run = [&](int setting) {
            Clean();
            SaveRecord().SetSetting(kMagicEffects, setting);
            CStatus* caster = Caster();
            // With 30 of 50 hit points there is room for Water's 15, so a heal that went missing
            // together with its effect would show up as 30 instead of 45.
            caster->hp = 30;
            CStatus* a = Put({11, kEnemy, kLeaf, 20});
            CStatus* b = Put({12, kEnemy, kWater, 20});
            Cast(CreateMagic(c.magic, caster));
            Outcome o{{caster->hp, a->hp, b->hp}, MessageWindow().lines, 0, Requested(c.sound), caster->element};
            // Filled in after the other members, because drawing is what makes the kit record the
            // images. The zero in the initialiser is a placeholder until then.
            o.drawn = DrawnAt(c.image).size();
            return o;
        };
        Outcome on = run(0), off = run(1);
        EXPECT_GT(on.drawn, 0u);
        EXPECT_TRUE(on.sound);
        EXPECT_EQ(off.drawn, 0u);
        EXPECT_FALSE(off.sound);
        EXPECT_EQ(off.hp, on.hp);
        EXPECT_EQ(off.log, on.log);
        // Two empty logs would compare equal and prove nothing, so the run with effects has to
        // have written at least one line.
        EXPECT_FALSE(on.log.empty());
        EXPECT_EQ(off.element, on.element);
    }
}

TEST_F(MagicTest, WhiteFlashHonoursTheSetting) {
    CMagic::AddWhiteFlash();
    EXPECT_NE(Canvas().FindDraw("Effect"), nullptr);
    // Empties the canvas, since the first flash is still on it and the search further down would
    // find that one.
    Canvas().Finalize();
    SaveRecord().SetSetting(kMagicEffects, 1);
    CMagic::AddWhiteFlash();
    EXPECT_EQ(Canvas().FindDraw("Effect"), nullptr);
    // With effects off, AddEffect reports false and puts nothing on the canvas. The count below
    // confirms this for the flash and for the effect together.
    EXPECT_FALSE(CMagic::AddEffect(new CEffect_Fire(0, 0)));
    EXPECT_EQ(Canvas().Count(), 0u);
}

// ------------------------------------------------------------ end of a cast

TEST_F(MagicTest, ThePlayerTakesTheElementOfHerLastMagic) {
    CStatus* player = Caster();
    // With 99 hit points the target outlasts the whole sequence, so no defeat gets in between the
    // casts.
    Put({11, kEnemy, kNoElement, 99});
    struct Step {
        std::function<CMagic*()> make;
        int element;
    };
    // Each step begins with the element left by the one before. The plain CMagic has element 0 and
    // clears the player's element rather than leaving it alone. Two Waters in a row show that
    // repeating an element keeps it and does not switch it off.
    const Step steps[] = {
        {[&] { return CreateMagic("Fire", player); }, kFire},
        {[&] { return new CMagic(player); }, kNoElement},  // a magic of element 0
        {[&] { return CreateMagic("Leaf", player); }, kLeaf},
        {[&] { return CreateMagic("Water", player); }, kWater},
        {[&] { return CreateMagic("Water", player); }, kWater},
        {[&] { return new CMagic(player); }, kNoElement},
    };
    int n = 0;
    for (const Step& s : steps) {
        Cast(s.make());
        EXPECT_EQ(player->element, s.element) << "cast " << n;
        // The gallery counter goes up by one for each cast, including those of element 0. The
        // increment inside the macro is sound because EXPECT_EQ evaluates each argument once.
        EXPECT_EQ(Gallery().Get(CGallery::kSpells), ++n);
    }
}

TEST_F(MagicTest, OnlyThePlayersCastsInTheMainTowerAreCounted) {
    struct Case {
        int towerKind, casterPhase;
        int elementAfter, counted;
    };
    const Case cases[] = {
        {0, kPlayer, kFire, 1}, {1, kPlayer, kFire, 0},   // a beginner tower: the element changes, nothing is counted
        {0, kEnemy, kWater, 0},                           // an enemy keeps its element
        {1, kEnemy, kWater, 0}, {-1, kPlayer, kFire, 0},  // no tower registered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tower " << c.towerKind << " phase " << c.casterPhase);
        Clean();
        MainTaskList().UnregisterObject("tower");
        // Even the case without a tower starts with one of kind 0, because the caster is placed in
        // it. Its tower is taken away only after Put, so that just the cast runs without it.
        MainTaskList().RegisterObject("tower", new CTower(20, std::max(c.towerKind, 0), 0));
        // Water is neither the element of the magic cast here nor the empty one, so both outcomes
        // can be told apart: the player turns to fire, and an enemy stays water.
        CStatus* caster = Put({10, c.casterPhase, kWater, 30});
        if (c.towerKind < 0) MainTaskList().UnregisterObject("tower");
        // Starting from 7 instead of 0 tells a counter that is left alone from one that is reset,
        // and an increment from a plain write of 1.
        Gallery().Set(CGallery::kSpells, 7);
        Cast(CreateMagic("Fire", caster));
        EXPECT_EQ(caster->element, c.elementAfter);
        EXPECT_EQ(caster->acted, 1);
        EXPECT_EQ(Gallery().Get(CGallery::kSpells), 7 + c.counted);
    }
}

TEST_F(MagicTest, AMagicRemovedBeforeItsCastChangesNothing) {
    CStatus* player = Caster();
    CMagic* m = CreateMagic("Fire", player);
    MainTaskList().AddTask(m, 100, "magic", true);
    // The element, the used turn and the gallery count belong to the end of a cast. Removing the
    // task runs its clean-up without a cast, so these effects must not be hung on Finalize or the
    // destructor.
    MainTaskList().RemoveTask(m);  // finalized and deleted without a cast
    EXPECT_EQ(player->element, kNoElement);
    EXPECT_EQ(player->acted, 0);
    EXPECT_EQ(Gallery().Get(CGallery::kSpells), 0);
    // A queued cast goes with its caster.
    CMagic* queued = CreateMagic("Leaf", player);
    MainTaskList().AddTask(queued, 100, "magic", true);
    // Clearing the units deletes the caster's status, and the queued magic holds a pointer to it.
    // If the magic stayed in the list, its cast would read freed memory. For the same reason
    // nothing below reads player any more.
    ClearUnits();
    EXPECT_EQ(MainTaskList().FindTask("magic"), nullptr);
    EXPECT_EQ(Gallery().Get(CGallery::kSpells), 0);
}

TEST_F(MagicTest, AnEnemysPoisonIsCastAgainAndAgainFromOneObject) {
    CStatus* enemy = Caster(kEnemy, 1);  // facing down
    enemy->element = kLeaf;
    CStatus* player = Put({9, kPlayer, kNoElement, 30}, "ruz");
    // The magic lives on the stack and is cast three times, so false is passed to Cast to keep the
    // task list from deleting it. An enemy's action holds its magic in the same way and uses it
    // turn after turn.
    CEnemyPoison poison(enemy);
    Cast(&poison, false);
    EXPECT_EQ(player->conditions[kPoison], 7);
    EXPECT_EQ(enemy->acted, 1);
    EXPECT_EQ(MainTaskList().FindTask("magic"), nullptr);
    EXPECT_EQ(MessageWindow().lines, std::vector<std::string>{"ruzは毒状態になった。"});

    // Registered again, Init restores its values; the second poisoning is silent.
    player->conditions[kPoison] = 2;
    // Without the call to Init at the new registration, this value would poison for one turn. The
    // result of 7, starting from 2 turns left, also shows that the duration is set anew: adding
    // would give 9.
    poison.power = 1;
    enemy->acted = 0;
    Cast(&poison, false);
    EXPECT_EQ(player->conditions[kPoison], 7);
    // The message belongs to the change from healthy to poisoned. The target was still poisoned
    // with 2 turns left, so the log keeps its single line.
    EXPECT_EQ(MessageWindow().lines.size(), 1u);
    EXPECT_EQ(enemy->acted, 1);

    // Facing up at an empty floor: nothing, but the turn is used.
    enemy->direction = 0;
    enemy->acted = 0;
    player->conditions[kPoison] = 0;
    Cast(&poison, false);
    EXPECT_EQ(player->conditions[kPoison], 0);
    EXPECT_EQ(enemy->acted, 1);
    EXPECT_EQ(enemy->element, kLeaf);
    EXPECT_EQ(player->element, kNoElement);
    EXPECT_EQ(Gallery().Get(CGallery::kSpells), 0);
}

// ------------------------------------------------------------------- pool

namespace {
// A magic that counts its deletions.
struct Tracked : CMagic {
    // The caster is null because these magics are stored and never cast. The label goes into
    // displayName, since the pool overwrites internalName when it adds a magic.
    Tracked(int* deleted, const char* label) : CMagic(nullptr), deleted(deleted) { displayName = label; }
    ~Tracked() override { ++*deleted; }
    int* deleted;
};

// Lists the pool by display name in slot order, which makes shifts visible. A null slot below
// Count would appear as "(none)" instead of crashing the test.
std::vector<std::string> Names(const CMagicPool& pool) {
    std::vector<std::string> out;
    for (int i = 0; i < pool.Count(); ++i) out.push_back(pool.At(i) ? pool.At(i)->displayName : "(none)");
    return out;
}
}  // namespace

TEST_F(MagicTest, PoolAddsRemovesAndShifts) {
    int deleted = 0;
    CStatus owner;
    {
        CMagicPool pool(3, &owner);
        EXPECT_FALSE(pool.Add(nullptr, "Fire"));
        CMagic* a = new Tracked(&deleted, "a");
        CMagic* b = new Tracked(&deleted, "b");
        CMagic* c = new Tracked(&deleted, "c");
        EXPECT_TRUE(pool.Add(a, "Fire"));
        EXPECT_TRUE(pool.Add(b, "Leaf"));
        EXPECT_TRUE(pool.Add(c, "Water"));
        EXPECT_EQ(a->internalName, "Fire");
        EXPECT_EQ(c->internalName, "Water");
        // The pool takes ownership whether or not there is room, and a rejected magic is deleted
        // inside Add. The caller must not touch or delete it after a false result.
        EXPECT_FALSE(pool.Add(new Tracked(&deleted, "d"), "Fire"));  // full: deleted
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(Names(pool), (std::vector<std::string>{"a", "b", "c"}));
        for (int i : {-1, 3, 4, 11}) EXPECT_EQ(pool.At(i), nullptr) << i;

        pool.RemoveAt(0);  // the others move up
        EXPECT_EQ(deleted, 2);
        EXPECT_EQ(Names(pool), (std::vector<std::string>{"b", "c"}));
        // Index 2 is within the capacity of 3 but past the two magics that are left, so the bound
        // that counts is the number of magics and not the number of slots.
        for (int i : {-1, 2, 3, 10}) pool.RemoveAt(i);  // nothing there
        EXPECT_EQ(deleted, 2);
        EXPECT_EQ(pool.Count(), 2);

        // This one lives on the stack, so the pool must compare pointers before it deletes.
        // Deleting a magic it does not hold would be an error in itself and would also raise the
        // counter.
        Tracked stranger(&deleted, "x");
        pool.Remove(&stranger);  // not in the pool: ignored
        pool.Remove(nullptr);
        EXPECT_EQ(deleted, 2);
        EXPECT_TRUE(pool.Add(new Tracked(&deleted, "e"), "Leaf"));
        pool.Remove(c);  // the middle one
        EXPECT_EQ(deleted, 3);
        EXPECT_EQ(Names(pool), (std::vector<std::string>{"b", "e"}));
        EXPECT_TRUE(pool.Add(new Tracked(&deleted, "f"), "Fire"));
        // After c was removed from b, c, e, the magic e moved up to index 1. The new one lands at
        // index 2, which keeps the slots without gaps.
        EXPECT_EQ(pool.At(2)->internalName, "Fire");  // appended in the freed last slot
    }
    // The count runs as follows: d was rejected, a and c were removed, which makes 3. At the end
    // of the block the stranger goes first as the later declaration, which makes 4, and the pool
    // then deletes b, e and f, which makes 7.
    EXPECT_EQ(deleted, 1 + 3 + 3);  // the destructor deleted the last three (and the stranger went out of scope)
}

TEST_F(MagicTest, PoolRecordRoundTrip) {
    CStatus owner(10, 1, kPlayer, kNoElement);
    CMagicPool pool(9, &owner);
    for (const char* name : {"Fire", "Leaf", "Water", "Fire"}) ASSERT_TRUE(pool.Add(CreateMagic(name, &owner), name));
    std::array<uint8_t, CMagicPool::kRecordBytes> record;
    // Filling with a non-zero byte first exposes parts of the record that WriteRecord leaves
    // unwritten. They would otherwise pass as zero padding.
    record.fill(0xAB);
    pool.WriteRecord(record);
    EXPECT_EQ(bytes::GetI32(record.data()), 9);
    const char* names[] = {"Fire", "Leaf", "Water", "Fire"};
    for (size_t i = 0; i < 10; ++i) {
        // The record is a 32-bit capacity followed by ten name fields of 128 bytes, so field 3
        // begins at 4 + 384 = 388. Ten fields are checked although the capacity is 9, because the
        // unused ones must be zeroed as well.
        const uint8_t* field = record.data() + 4 + 128 * i;
        std::string expected = i < 4 ? names[i] : "";
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(field), expected.size()), expected) << i;
        for (size_t k = expected.size(); k < 128; ++k) ASSERT_EQ(field[k], 0) << "field " << i << " byte " << k;
    }

    // The receiving pool starts with another capacity and a magic of its own. Reading has to
    // replace both, otherwise five magics or a capacity of 8 would remain.
    CMagicPool restored(8, &owner);
    ASSERT_TRUE(restored.Add(CreateMagic("Water", &owner), "Water"));
    restored.ReadRecord(record);
    EXPECT_EQ(restored.capacity, 9);
    ASSERT_EQ(restored.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(restored.At(i)->internalName, names[i]);
        EXPECT_EQ(restored.At(i)->displayName, pool.At(i)->displayName);
        // The record stores names, not objects. The magics are built again through the factory,
        // and their caster is the owner of the pool that reads them.
        EXPECT_EQ(restored.At(i)->caster, &owner);
    }
    EXPECT_TRUE(Is<CWater>(restored.At(2)));

    // A name too long for its field is cut to 127 bytes with its NUL.
    CMagicPool longName(1, &owner);
    // The pool accepts any magic under any name and does not ask the factory, so an overlong name
    // reaches the record and has to be cut there.
    longName.Add(new CMagic(&owner), std::string(200, 'n'));
    longName.WriteRecord(record);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 4), 127), std::string(127, 'n'));
    EXPECT_EQ(record[4 + 127], 0);
}

TEST_F(MagicTest, DamagedPoolRecordsRestoreWhatTheyCan) {
    using Record = std::array<uint8_t, CMagicPool::kRecordBytes>;
    // Copies raw bytes and adds no terminator. Shorter names end properly because the record
    // starts zeroed, while a text of 128 bytes fills its field completely and leaves no NUL.
    auto field = [](Record& r, size_t i, const std::string& bytes) {
        std::memcpy(r.data() + 4 + 128 * i, bytes.data(), std::min<size_t>(bytes.size(), 128));
    };
    struct Case {
        const char* what;
        std::function<void(Record&)> fill;
        int capacity;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"capacity 9, four names",
         [&](Record& r) {
             bytes::PutI32(r.data(), 9);
             field(r, 0, "Water");
             field(r, 1, "Fire");
             field(r, 2, "Leaf");
             field(r, 3, "Fire");
         },
         9,
         {"Water", "Fire", "Leaf", "Fire"}},
        {"garbage and unknown names close up",
         [&](Record& r) {
             bytes::PutI32(r.data(), 6);
             field(r, 0, "\xff\xfe\x81\x00");
             field(r, 1, "Fire");
             field(r, 2, "fire");
             field(r, 3, "Move");
             // The explicit length keeps the NUL and the two bytes after it in the field. Neither
             // "Le" nor the full five bytes name a kind, so the slot is dropped and the next valid
             // name moves up.
             field(r, 4, std::string("Le\0af", 5));
             field(r, 5, "Leaf");
         },
         6,
         {"Fire", "Move", "Leaf"}},
        {"no NUL anywhere",
         [&](Record& r) {
             std::memset(r.data() + 4, 'A', r.size() - 4);
             bytes::PutI32(r.data(), 10);
         },
         10,
         {}},
        {"a name filling its whole field is cut, not joined to the next",
         [&](Record& r) {
             bytes::PutI32(r.data(), 3);
             // "Fire" and 124 more bytes make exactly 128, so the field has no end of its own.
             // Reading on into field 1 would run into "Leaf". The cut name matches no kind, and
             // the Leaf that follows is still restored.
             field(r, 0, "Fire" + std::string(124, 'x'));
             field(r, 1, "Leaf");
             field(r, 2, "Water" + std::string(123, ' '));
         },
         3,
         {"Leaf"}},
        {"capacity -5",
         [&](Record& r) {
             bytes::PutI32(r.data(), -5);
             field(r, 0, "Fire");
         },
         0,
         {}},
        {"capacity 1000 reads the ten fields",
         [&](Record& r) {
             bytes::PutI32(r.data(), 1000);
             for (size_t i = 0; i < 10; ++i) field(r, i, i % 2 ? "Leaf" : "Fire");
         },
         10,
         {"Fire", "Leaf", "Fire", "Leaf", "Fire", "Leaf", "Fire", "Leaf", "Fire", "Leaf"}},
        {"names beyond the capacity are not read",
         [&](Record& r) {
             bytes::PutI32(r.data(), 2);
             for (size_t i = 0; i < 4; ++i) field(r, i, "Water");
         },
         2,
         {"Water", "Water"}},
    };
    CStatus owner(10, 1, kPlayer, kNoElement);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record record{};
        c.fill(record);
        CMagicPool pool(8, &owner);
        // Five magics are in place before the read. Any that survived it would appear in the list
        // of names compared below.
        for (int i = 0; i < 5; ++i) pool.Add(CreateMagic("Leaf", &owner), "Leaf");  // emptied by the read
        pool.ReadRecord(record);
        // The stored capacity is limited to the range 0 to 10: -5 becomes 0 and 1000 becomes 10. A
        // value within the range is kept even when fewer names could be restored, as with 6 and
        // three names.
        EXPECT_EQ(pool.capacity, c.capacity);
        std::vector<std::string> names;
        for (int i = 0; i < pool.Count(); ++i) names.push_back(pool.At(i)->internalName);
        EXPECT_EQ(names, c.names);
        // The index just past the last magic must give null even when the pool is full, as in the
        // case with ten names, where it lies beyond the last slot.
        EXPECT_EQ(pool.At(pool.Count()), nullptr);
    }
}

TEST_F(MagicTest, PlayerMagicIsTheRegisteredPool) {
    // The lookup goes through the object registry of the task list, and without a registered pool
    // it gives null. Callers such as Learn have to be ready for that.
    EXPECT_EQ(PlayerMagic(), nullptr);
    auto* pool = new CMagicPool(8, nullptr);
    MainTaskList().RegisterObject("playermagic", pool);
    EXPECT_EQ(PlayerMagic(), pool);
}

// ------------------------------------------------------ distribution tables

namespace {
class DistributionTest : public MagicTest {
protected:
    void SetUp() override {
        MagicTest::SetUp();
        root = testing_support::FreshDir("dist");
        std::vector<std::string> roots{root};
        for (const std::string& r : datafiles::DefaultRoots()) roots.push_back(r);
        datafiles::SetRoots(roots);  // the fixtures first, the game's images after
    }
    void TearDown() override {
        MagicTest::TearDown();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& file, const std::string& bytes) {
        testing_support::WriteAll(root + "/data/distribution/Fixture/" + file, bytes);
        // The cases write the same path again and again. Without dropping the cache, a table could
        // be built from the bytes of the case before.
        datafiles::ClearCache();
    }
    std::string root;
};
}  // namespace

TEST_F(DistributionTest, LinesAreFloorsOfCommaSeparatedNames) {
    std::string many;
    for (int i = 1; i <= 105; ++i) many += testing_support::Numbered("N", i) + "\n";
    // The lengths are 5 + 1013 + 5 = 1023 here and 5 + 1014 + 5 = 1024 in the next line. In the
    // longer one the last "e" of "Fire" falls off, so row 1 ends in "Fir", row 2 holds "e", and
    // the floors after it move down by one.
    std::string long1023 = "Leaf," + std::string(1013, 'A') + ",Fire";  // exactly 1023 bytes
    std::string long1024 = "Leaf," + std::string(1014, 'B') + ",Fire";  // one byte over
    // The table files hold CP932 bytes, while the names come back as UTF-8. The expected values in
    // the case below are therefore written as ordinary literals.
    std::string kanji = cp932::FromUtf8("火拳,落花");
    struct Case {
        const char* what;
        std::string bytes;
        int rows;
        std::vector<std::pair<int, std::vector<std::string>>> floors;
        // The number of rows that hold at least one name. It catches names that land on floors the
        // case does not list.
        size_t nonEmpty;
    };
    const Case cases[] = {
        {"repeats count", "Fire,Leaf,Fire\nWater\n", 100, {{1, {"Fire", "Leaf", "Fire"}}, {2, {"Water"}}, {3, {}}}, 2},
        {"empty cells",
         ",Fire,,Leaf,\n,,\n\nWater,",
         100,
         {{1, {"Fire", "Leaf"}}, {2, {}}, {3, {}}, {4, {"Water"}}},
         2},
        {"CRLF line ends", "Fire\r\nLeaf,Water\r\n", 100, {{1, {"Fire"}}, {2, {"Leaf", "Water"}}}, 2},
        {"spaces belong to names", "Fire , Leaf\n", 100, {{1, {"Fire ", " Leaf"}}}, 1},
        {"lines after the rows are not read", many, 100, {{1, {"N1"}}, {100, {"N100"}}, {101, {}}}, 100},
        {"fewer rows", many, 3, {{3, {"N3"}}, {4, {}}}, 3},
        {"a line of 1023 bytes is whole",
         long1023 + "\nWater\n",
         100,
         {{1, {"Leaf", std::string(1013, 'A'), "Fire"}}, {2, {"Water"}}},
         2},
        {"the 1024th byte starts the next line",
         long1024 + "\nWater\n",
         100,
         {{1, {"Leaf", std::string(1014, 'B'), "Fir"}}, {2, {"e"}}, {3, {"Water"}}},
         3},
        {"CP932 text", kanji + "\n", 100, {{1, {"火拳", "落花"}}}, 1},
        {"an empty file", "", 100, {{1, {}}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("Table.csv", c.bytes);
        CDistribution table(c.rows, "data/distribution/Fixture/Table.csv");
        // There is one more row than floors, so that floor n is simply rows[n]. Row 0 stays empty.
        ASSERT_EQ(table.rows.size(), static_cast<size_t>(c.rows) + 1);
        // Empty cells are dropped but empty lines still count as floors. In the second case ",,"
        // and the blank line give floors 2 and 3 without names, so Water belongs to floor 4,
        // although its line has no line end.
        for (const auto& [floor, names] : c.floors) EXPECT_EQ(table.Floor(floor), names) << "floor " << floor;
        size_t nonEmpty = 0;
        for (const auto& row : table.rows) nonEmpty += !row.empty();
        EXPECT_EQ(nonEmpty, c.nonEmpty);
        EXPECT_TRUE(table.rows[0].empty());
        for (int outside : {0, -1, c.rows + 1}) EXPECT_TRUE(table.Floor(outside).empty());
    }
    // A missing file is no error: the table gets its full size with empty rows, so lookups behave
    // as they do for a floor without magics.
    CDistribution missing(100, "data/distribution/Fixture/Nothing.csv");
    EXPECT_EQ(missing.rows.size(), 101u);
    for (const auto& row : missing.rows) EXPECT_TRUE(row.empty());
}

TEST_F(DistributionTest, PickDrawsOnceFromTheRowAndNotFromAnEmptyOne) {
    Write("Table.csv", "Fire,Leaf,Leaf,Water\n\nWater\n");
    CDistribution table(100, "data/distribution/Fixture/Table.csv");
    const std::vector<std::string>& row = table.Floor(1);
    for (uint32_t seed = 0; seed < 40; ++seed) {
        // The row has four names, so the pick is Rand(3), which gives an index from 0 to 3. The
        // second value is what the generator must give next if the pick used exactly one draw.
        std::vector<int> draws = Draws(seed, {3, 99});
        kit().Random().Seed(seed);
        EXPECT_EQ(table.Pick(1), row[static_cast<size_t>(draws[0])]) << seed;
        EXPECT_EQ(kit().Random().Rand(99), draws[1]) << "one draw per pick";
    }
    kit().Random().Seed(5);
    // Floor 2 is a blank line in the file and floor 50 lies past its last line. Both give an empty
    // name and leave the generator untouched, which the draw after them shows.
    EXPECT_EQ(table.Pick(2), "");
    EXPECT_EQ(table.Pick(50), "");
    EXPECT_EQ(kit().Random().Rand(99), Draws(5, {99})[0]) << "an empty row draws nothing";
}

TEST_F(DistributionTest, TheBuilderReadsItsFiveTablesInOrder) {
    const char* files[] = {"Normal.csv", "Fire.csv", "Leaf.csv", "Water.csv", "Rare.csv"};
    // The fourth file, Water.csv, is left out on purpose. Its table must still be created, empty,
    // at index 3, so that Rare keeps index 4 and an element can be used directly as the index of
    // its table.
    for (int i = 0; i < 5; ++i)
        if (i != 3) Write(files[i], "\n" + std::string(files[i]) + ",x\n");  // floor 2 names its file
    CMagicBuilder builder(100, "data/distribution/Fixture/");
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(builder.tables[static_cast<size_t>(i)], nullptr);
        std::vector<std::string> expected;
        if (i != 3) expected = {files[i], "x"};
        EXPECT_EQ(builder.tables[static_cast<size_t>(i)]->Floor(2), expected) << files[i];
        EXPECT_EQ(builder.tables[static_cast<size_t>(i)]->rows.size(), 101u);
    }
}

// --------------------------------------------------------------- learning

namespace {
class LearnTest : public DistributionTest {
protected:
    void SetUp() override {
        DistributionTest::SetUp();
        player = new CPlayerStatus(10, 1, kPlayer, kNoElement);
        player->floor = 5;
        // The orb flies to a point 24 pixels right of and below this position, which makes its
        // goal (480, 264) in the tests.
        player->screenX = 456;
        player->screenY = 240;
        pool = new CMagicPool(8, player);
        MainTaskList().RegisterObject("playerstatus", player);
        MainTaskList().RegisterObject("playermagic", pool);
        // Floor 5 of each table teaches one magic; the effect's colour tells the table.
        Write("Normal.csv", "\n\n\n\nFire\n");
        Write("Fire.csv", "\n\n\n\nLeaf\n");
        Write("Leaf.csv", "\n\n\n\nWater\n");
        Write("Water.csv", "\n\n\n\nFire\n");
        Write("Rare.csv", "\n\n\n\nLeaf\n");
        // The builder reads the tables in its constructor, so the files must be written first. A
        // test that changes a file later has to build and register a new builder, or else change
        // the rows in memory.
        builder = new CMagicBuilder(100, "data/distribution/Fixture/");
        MainTaskList().RegisterObject("magicbuilder", builder);
    }
    // Gives null both when nothing is on the canvas under that name and when the draw found there
    // is of another kind.
    CEffect_GetMagic* Orb() const { return dynamic_cast<CEffect_GetMagic*>(Canvas().FindDraw("effect")); }

    CPlayerStatus* player = nullptr;
    CMagicPool* pool = nullptr;
    CMagicBuilder* builder = nullptr;
};
}  // namespace

TEST_F(LearnTest, TheRollChoosesTheTable) {
    const char* tableName[] = {"Fire", "Leaf", "Water", "Fire", "Leaf"};  // floor 5 of each table
    const char* display[] = {"火拳", "落花", "癒しの水", "火拳", "落花"};
    struct Case {
        int element, roll, table;  // table -1: nothing learned
    };
    // For element 0, rolls 1 to 3 take the rare table, 4 to 30 the normal one, and from 31 on
    // nothing is learned. For elements 1 to 3, rolls 1 to 10 take the normal table and the rest
    // the element's own. The cases sit on both sides of these borders.
    const Case cases[] = {
        {0, 1, 4},  {0, 3, 4},   {0, 4, 0},  {0, 30, 0}, {0, 31, -1}, {0, 100, -1}, {1, 1, 0},  {1, 10, 0},
        {1, 11, 1}, {1, 100, 1}, {2, 10, 0}, {2, 11, 2}, {3, 10, 0},  {3, 11, 3},   {3, 57, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "element " << c.element << " roll " << c.roll);
        // The orb of the previous case has not finished its flight. If it stayed, Orb could return
        // it and the check of the table would look at the wrong one.
        Canvas().Finalize();
        MessageWindow().lines.clear();
        for (auto& e : SoundEffect().effects) e.requested = false;
        while (pool->Count() > 0) pool->RemoveAt(0);

        uint32_t seed = SeedForRoll(c.roll);
        // The three values are the roll, the pick from a row with one name, which is Rand(0), and
        // the value that must come next if Learn drew nothing more.
        std::vector<int> draws = Draws(seed, {99, 0, 99});
        ASSERT_EQ(draws[0] + 1, c.roll);
        kit().Random().Seed(seed);
        builder->Learn(c.element, 300, 200);
        if (c.table < 0) {
            EXPECT_EQ(pool->Count(), 0);
            EXPECT_EQ(Orb(), nullptr);
            EXPECT_TRUE(MessageWindow().lines.empty());
            EXPECT_FALSE(Requested("GetMagic"));
            EXPECT_EQ(kit().Random().Rand(99), Draws(seed, {99, 99})[1]) << "one draw only";
            continue;
        }
        ASSERT_EQ(pool->Count(), 1);
        EXPECT_EQ(pool->At(0)->internalName, tableName[c.table]);
        EXPECT_EQ(pool->At(0)->caster, player);
        CEffect_GetMagic* orb = Orb();
        ASSERT_NE(orb, nullptr);
        // The names cannot prove which table was used, since Fire and Leaf each stand in two of
        // them. The orb's element carries the table index, 4 for the rare one.
        EXPECT_EQ(orb->element, c.table);
        EXPECT_EQ(std::vector<int>({orb->fromX, orb->fromY, orb->toX, orb->toY}),
                  std::vector<int>({300 + 32, 200 + 24, 456 + 24, 240 + 24}));
        EXPECT_TRUE(Requested("GetMagic"));
        EXPECT_EQ(MessageWindow().lines,
                  std::vector<std::string>{std::string("「") + display[c.table] + "」を覚えた。"});
        EXPECT_EQ(kit().Random().Rand(99), draws[2]) << "the roll and the pick, nothing more";
    }
}

TEST_F(LearnTest, ThePickFollowsTheSecondDrawAndRepeatsWeighIn) {
    Write("Fire.csv", "\n\n\n\nLeaf,Water,Water,,Fire,\n");
    MainTaskList().UnregisterObject("magicbuilder");
    builder = new CMagicBuilder(100, "data/distribution/Fixture/");
    MainTaskList().RegisterObject("magicbuilder", builder);
    const std::vector<std::string> row{"Leaf", "Water", "Water", "Fire"};
    // The usual capacity would be full after a few rounds and further magics would be discarded.
    // This leaves room for all 400 seeds.
    pool->capacity = 1000;
    std::map<std::string, int> learned;
    int n = 0;
    for (uint32_t seed = 0; seed < 400; ++seed) {
        std::vector<int> draws = Draws(seed, {99, 3});
        // Skipped before Learn is called, so n counts just the rounds that draw from the fire
        // table, about nine in ten.
        if (draws[0] + 1 <= 10) continue;  // the normal table
        kit().Random().Seed(seed);
        builder->Learn(kFire, 0, 0);
        ASSERT_EQ(pool->Count(), ++n);
        // The empty cells of the line are gone before the pick, which leaves four names and
        // indices 0 to 3. Water holds two of them.
        EXPECT_EQ(pool->At(n - 1)->internalName, row[static_cast<size_t>(draws[1])]) << seed;
        ++learned[pool->At(n - 1)->internalName];
    }
    // Every name was drawn; the doubled one about twice as often.
    ASSERT_EQ(learned.size(), 3u);
    // With about 360 rounds, Water should come up near 180 times and each of the others near 90.
    // The limit of one and a half times, about 135, leaves room for chance and still rules out
    // equal shares.
    EXPECT_GT(learned["Water"], learned["Leaf"] * 3 / 2);
    EXPECT_GT(learned["Water"], learned["Fire"] * 3 / 2);
}

TEST_F(LearnTest, NothingIsLearnedWithoutAPlaceForIt) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // The lists show how far Learn gets. A full pool costs roll and pick, because the magic is
        // refused only at the end. An empty row stops after the roll, and a missing player or pool
        // stops before it.
        std::vector<int> draws;  // the generator's draws (their ranges) during the step
    };
    const Case cases[] = {
        {"a full pool discards silently",
         [&] {
             pool->capacity = 2;
             pool->Add(CreateMagic("Water", player), "Water");
             pool->Add(CreateMagic("Water", player), "Water");
         },
         {99, 0}},
        {"an empty line", [&] { player->floor = 6; }, {99}},
        {"a floor beyond the tables", [&] { player->floor = 140; }, {99}},
        {"a name no kind answers to",
         [&] {
             // Row 5 is the player's floor and table 1 the fire table. Three names make the pick
             // Rand(2), and whichever is chosen, the factory answers with null.
             builder->tables[1]->rows[5] = {"move", "Mov", "Fire "};
         },
         {99, 2}},
        {"no player", [&] { MainTaskList().UnregisterObject("playerstatus"); }, {}},
        {"no pool", [&] { MainTaskList().UnregisterObject("playermagic"); }, {}},
    };
    uint32_t seed = SeedForRoll(50);  // a fire enemy: the fire table
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases change capacity, floor, tables and registrations, so the fixture is torn down
        // and built again for each. The arranging lambdas reach pool, player and builder through
        // this, and so they act on the new objects.
        TearDown();
        SetUp();
        c.arrange();
        int before = PlayerMagic() ? PlayerMagic()->Count() : 0;
        kit().Random().Seed(seed);
        builder->Learn(kFire, 10, 10);
        if (PlayerMagic()) {
            EXPECT_EQ(PlayerMagic()->Count(), before);
        }
        EXPECT_EQ(Canvas().Count(), 0u);
        EXPECT_TRUE(MessageWindow().lines.empty());
        EXPECT_FALSE(Requested("GetMagic"));
        std::vector<int> ranges = c.draws;
        // One more draw is appended as a marker. If Learn drew more or less often than listed, the
        // generator would stand at another place and the marker would differ.
        ranges.push_back(1000);
        EXPECT_EQ(kit().Random().Rand(1000), Draws(seed, ranges).back()) << "the draws of the step, no more";
    }
}

TEST_F(LearnTest, TheOrbIsShownEvenWithEffectsOff) {
    SaveRecord().SetSetting(kMagicEffects, 1);
    // A roll of 99 is past the normal table's share, so a leaf enemy teaches from the leaf table,
    // whose floor 5 names Water.
    kit().Random().Seed(SeedForRoll(99));
    builder->Learn(kLeaf, 0, 0);
    ASSERT_EQ(pool->Count(), 1);
    EXPECT_EQ(pool->At(0)->internalName, "Water");
    ASSERT_NE(Orb(), nullptr);
    Canvas().DrawAll();
    EXPECT_EQ(nullKit->DrawsOf("data/effect/magic.png").size(), 8u);
}

// ----------------------------------------------------------------- effects

TEST_F(MagicTest, TargetEffectsPlayTheirCellsOnceAndGo) {
    struct Case {
        const char* what;
        std::function<CDraw*(int, int)> make;
        const char* image;
        const char* sound;
        // first is the index of the first cell on the sheet, cells how many follow from there,
        // frames how many draws each cell lasts, and dy the vertical offset from the given point.
        // sinks marks the effect that moves down while it plays.
        int first, cells, frames, dy;
        bool sinks;
    };
    const Case cases[] = {
        {"fire", [](int x, int y) { return new CEffect_Fire(x, y); }, "data/effect/Fire.png", "Fire", 11, 4, 4, -80,
         false},
        {"leaf", [](int x, int y) { return new CEffect_Leaf(x, y); }, "data/effect/Leaf.png", "Leaf", 10, 2, 8, -80,
         false},
        {"water", [](int x, int y) { return new CEffect_Water(x, y); }, "data/effect/Water.png", "Water", 0, 7, 2, -112,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        Canvas().AddDraw(c.make(300, 400), 3000, "effect", true);
        EXPECT_TRUE(Requested(c.sound));
        // The first cell once more than the others; removed in the draw of the last one.
        std::vector<int> expected;
        // The loop runs to frames inclusive, which gives the first cell its extra draw. Fire thus
        // lasts 5 + 3 * 4 = 17 draws, leaf 9 + 8 = 17 and water 3 + 6 * 2 = 15.
        for (int i = 0; i <= c.frames; ++i) expected.push_back(c.first);
        for (int k = 1; k < c.cells; ++k)
            for (int i = 0; i < c.frames; ++i) expected.push_back(c.first + k);
        std::vector<int> cells;
        for (size_t t = 0; t < expected.size(); ++t) {
            // Checked before each draw, so an effect that ends early is reported with its draw
            // number instead of as a missing image.
            ASSERT_NE(Canvas().FindDraw("effect"), nullptr) << "gone before draw " << t;
            Canvas().DrawAll();
            auto draws = nullKit->DrawsOf(c.image);
            ASSERT_EQ(draws.size(), 1u) << "draw " << t;
            cells.push_back(draws[0].cell);
            // Water sinks 3 pixels per draw, starting from its offset. With y = 400 the first draw
            // is at 288 and the fifteenth at 288 + 42 = 330.
            int y = 400 + c.dy + (c.sinks ? 3 * static_cast<int>(t) : 0);
            EXPECT_EQ(std::make_pair(draws[0].x, draws[0].y), std::make_pair(284, y)) << "draw " << t;
            EXPECT_FALSE(draws[0].mirrored);
        }
        EXPECT_EQ(cells, expected);
        EXPECT_EQ(Canvas().FindDraw("effect"), nullptr);
    }
}

TEST_F(MagicTest, TargetEffectsEndOnTimeWithoutTheirImages) {
    std::string empty = testing_support::FreshDir("noimages");
    // With an empty directory as the only root no image can be found. The effects must still count
    // their draws and remove themselves, or they would stay on the canvas for good.
    datafiles::SetRoots({empty});
    struct Case {
        std::function<CDraw*()> make;
        int draws;
    };
    const Case cases[] = {{[] { return new CEffect_Fire(0, 0); }, 17},
                          {[] { return new CEffect_Leaf(0, 0); }, 17},
                          {[] { return new CEffect_Water(0, 0); }, 15}};
    for (const Case& c : cases) {
        Canvas().AddDraw(c.make(), 3000, "effect", true);
        // Runs one draw less than the full length, so the effect must still be there. The single
        // draw after the check has to remove it.
        for (int t = 1; t < c.draws; ++t) Canvas().DrawAll();
        EXPECT_NE(Canvas().FindDraw("effect"), nullptr);
        Canvas().DrawAll();
        EXPECT_EQ(Canvas().FindDraw("effect"), nullptr);
    }
    std::filesystem::remove_all(empty);
}

TEST_F(MagicTest, TheLearningOrbRisesThenCrossesOver) {
    struct Colour {
        int element;
        KitColor bright;
    };
    // Element 4, the rare table, has the same light grey as element 0, so those two cannot be told
    // apart on the screen.
    const Colour colours[] = {{0, Rgb(232, 232, 232)},
                              {1, Rgb(232, 64, 64)},
                              {2, Rgb(64, 232, 64)},
                              {3, Rgb(64, 64, 232)},
                              {4, Rgb(232, 232, 232)}};
    const double pi = 3.14159265358979323846;
    for (const Colour& colour : colours) {
        SCOPED_TRACE(colour.element);
        Canvas().AddDraw(new CEffect_GetMagic(colour.element, 100, 300, 500, 100), 3000, "effect", true);
        // The path runs from (100 + 32, 300 + 24) to (500 + 24, 100 + 24). The 392 pixels across
        // are covered in 20 steps and the 200 upwards in 30. Float is used because the sums are
        // cut to whole pixels, where a tiny rounding difference near a whole number moves the
        // result by one.
        const float stepX = 392.0f / 20.0f, stepY = -200.0f / 30.0f;
        for (int t = 0; t < 30; ++t) {
            ASSERT_NE(Canvas().FindDraw("effect"), nullptr) << t;
            Canvas().DrawAll();
            // For the first ten steps the orb only rises, and then it also moves sideways. At t =
            // 29 that gives 132 + 19 * 19.6 = 504.4, cut to 504.
            int x = t <= 10 ? 132 : static_cast<int>(132.0f + static_cast<float>(t - 10) * stepX);
            int y = static_cast<int>(324.0f + static_cast<float>(t) * stepY);
            // The sine spreads the copies apart and draws them together again: it is 0 at the
            // start, 1 at t = 15 and near 0 at the end. The angle below makes one full turn every
            // 15 draws.
            double s = std::sin(t * pi / 30);
            double a = (t % 15) * 2 * pi / 15;
            auto draws = nullKit->DrawsOf("data/effect/magic.png");
            ASSERT_EQ(draws.size(), 8u);
            for (size_t i = 0; i < 8; ++i) {
                const double d[4] = {-60, -20, 20, 60};
                EXPECT_EQ(draws[i].x, x) << t;
                // The offset is cut to a whole number by itself and then added to the already cut
                // y. Cutting the sum once could give a different pixel. Copies 0 to 3 and 4 to 7
                // share the same four offsets and differ by a quarter turn.
                EXPECT_EQ(draws[i].y, y + static_cast<int>(d[i % 4] * s)) << t << " copy " << i;
                EXPECT_NEAR(draws[i].angle, i < 4 ? a + pi / 2 : a, 1e-9);
                EXPECT_EQ(draws[i].scale, 1.0);
                EXPECT_EQ(draws[i].blend, BlendMode::Add);
                EXPECT_EQ(draws[i].blendParam, 128);
                EXPECT_EQ(std::make_tuple(draws[i].bright.r, draws[i].bright.g, draws[i].bright.b),
                          std::make_tuple(colour.bright.r, colour.bright.g, colour.bright.b));
            }
            // The path of the example: from (132, 324), its last draw one step short of (524, 124).
            if (t == 0) {
                EXPECT_EQ(std::make_pair(x, y), std::make_pair(132, 324));
            }
            if (t == 29) {
                EXPECT_EQ(std::make_pair(x, y), std::make_pair(504, 130));
            }
        }
        // The thirtieth draw removes the orb, so the next colour starts with an empty canvas and
        // the count of eight copies stays right.
        EXPECT_EQ(Canvas().FindDraw("effect"), nullptr);
    }
}
