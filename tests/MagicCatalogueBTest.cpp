// The element-less magics, the enemies' own strikes, the statue and their
// effects: what each cast does to the units around it, the odd rules
// (knock-back after a fatal punch, the blow's push, the statue's placement,
// the transfer before the cast's end, the lightning's nap, the half slash's
// test), and the same casts through the real turn loop.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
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
#include "enemies/Stone.h"
#include "game/TestTower.h"
#include "kernel/SoundEffect.h"
#include "magic/ElementPurge.h"
#include "magic/ElementTrans.h"
#include "magic/HalfSlash.h"
#include "magic/KillElement.h"
#include "magic/KillMagic.h"
#include "magic/LifeUp.h"
#include "magic/Lightning.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "magic/MaxHpDrain.h"
#include "magic/Normal.h"
#include "magic/PositionBlow.h"
#include "magic/PositionChange.h"
#include "magic/PowerUp.h"
#include "magic/Punch.h"
#include "magic/RareLifeUp.h"
#include "magic/Sealed.h"
#include "magic/SetStone.h"
#include "persistence/Gallery.h"
#include "persistence/Save.h"
#include "presentation/AnimationSheet.h"
#include "presentation/Effect_DrawDamage.h"
#include "presentation/Effect_ElementTrans.h"
#include "presentation/Effect_Lightning.h"
#include "presentation/Effect_Punch.h"
#include "presentation/Effect_Sealed.h"
#include "ui/MessageWindow.h"

namespace {

// Builds small towers out of dummy units, runs casts on them and compares the state left behind
// with tables of expected rows. The tests up to the turn-loop section place a caster and its
// neighbours through Put and Caster, run a cast with Cast, and then read statuses, message lines,
// queued draws and requested sounds. The loop tests play the same magics from the player's bar,
// frame by frame, with real enemies. The tables reuse the same floors, so each case starts from a
// cleared tower. The three numbers here are the acting phases by which a magic tells fellow,
// opponent and statue apart.
constexpr int kPlayer = 0, kEnemy = 1, kStatue = 2;

// A unit that only stands there. It may hold a magic pool, and it counts
// how often its element rule is asked.
struct Dummy : CUnitBase {
    // The values are only stored here, because the status that will carry them does not exist
    // until Init runs.
    Dummy(int phase, int element, int hp, int pooled) : phase(phase), element(element), hp(hp), pooled(pooled) {}
    void Init() override {
        // The arguments are hit points, power, acting phase and element. Power starts at 1, and
        // Caster overwrites it where a case needs another value.
        status = new CStatus(hp, 1, phase, element);
        status->floor = startFloor;
        status->displayName = "的";
        // Each floor lies 64 to the right of the one below and 8 higher on the screen, so floor 13
        // gives (832, 896). The transfer orb test reads these numbers back as a target.
        status->screenX = 64 * startFloor;
        status->screenY = 1000 - 8 * startFloor;
        sheet = new CAnimationSheet("data/Enemy/Zakest.png", 32, 32);
        if (pooled >= 0) {
            // An empty pool and no pool are different states: 0 builds a pool without magics,
            // which the magic killer's empty pool row needs, while -1 leaves the pointer alone.
            magicPool = new CMagicPool(8, status);
            for (int i = 0; i < pooled; ++i) magicPool->Add(CreateMagic("Fire", status), "Fire");
        }
    }
    void Update() override {}
    // Counts the question and then gives the ordinary answer, so watching the rule does not change
    // any damage. The half slash tests use the count to tell the trial question from the hit
    // itself.
    int ApplyElement(int& amount, int attack) override {
        ++elementAsked;
        return CUnitBase::ApplyElement(amount, attack);
    }
    void Finalize() override {
        // The pool goes before the status because it and its magics were built with a pointer to
        // that status. The pointers are cleared afterwards, so a second call would delete nothing.
        delete magicPool;
        delete sheet;
        delete status;
        magicPool = nullptr;
        sheet = nullptr;
        status = nullptr;
    }
    int phase, element, hp, pooled;
    int elementAsked = 0;
};

// The recipe for one dummy. The order is floor, phase, element, hit points, which differs from the
// order in After: a unit written {11, kEnemy, kLeaf, 20} that loses 5 is expected as {11, 15,
// kLeaf}.
struct Unit {
    int floor, phase, element, hp;
    int pooled = -1;  // magics in its pool; -1 for no pool
};

// What a unit looks like after the cast.
struct After {
    int floor, hp, element;
    // Defaults to 0 so that rows without a seal can leave it out. It is still compared, so a cast
    // that sealed somebody by mistake would fail its row.
    int seal = 0;
    bool operator==(const After&) const = default;
};
// Lets a failed comparison print the values by name. Without it the test library would show the
// struct as raw bytes.
std::ostream& operator<<(std::ostream& os, const After& a) {
    return os << "{floor " << a.floor << ", hp " << a.hp << ", element " << a.element << ", seal " << a.seal << "}";
}

// The caster has its own record because self magics change fields the targets' rows do not watch:
// maximum hit points, power and the sleep that follows the lightning.
struct CasterAfter {
    int floor, hp, maxHp, power, element, sleep;
    bool operator==(const CasterAfter&) const = default;
};
std::ostream& operator<<(std::ostream& os, const CasterAfter& a) {
    return os << "{floor " << a.floor << ", hp " << a.hp << "/" << a.maxHp << ", power " << a.power << ", element "
              << a.element << ", sleep " << a.sleep << "}";
}

using Maker = std::function<CMagic*(CStatus*)>;
// Keeps the pointer and not a copy of the text, so the name must outlive the maker. The callers
// pass string literals, which do.
Maker ByName(const char* name) {
    return [name](CStatus* s) { return CreateMagic(name, s); };
}
// For the kinds these tests build by their constructor rather than by a factory name. The result
// has the same Maker type, so both sorts fit in one table.
template <class Kind>
Maker Direct() {
    return [](CStatus* s) { return new Kind(s); };
}

class MagicBTest : public CastTest {
protected:
    // Returns the placed unit so that callers can keep its status. The check is an EXPECT because
    // an ASSERT returns without a value and cannot be used in a function that returns one.
    static CUnitBase* Put(const Unit& u) {
        CUnitBase* placed = PlaceUnit(new Dummy(u.phase, u.element, u.hp, u.pooled), u.floor, "Dummy");
        EXPECT_NE(placed, nullptr) << "floor " << u.floor;
        return placed;
    }
    // The caster with its cell at (480, 360) and its sprite corner at (500, 300).
    static CStatus* Caster(int phase, int direction, int floor, int element = kNoElement, int power = 1) {
        // The caster starts with 50 of 50 hit points, which is why most caster rows in the tables
        // read 50, 50. Direction 0 looks up the tower and 1 looks down.
        CStatus* s = Put({floor, phase, element, 50})->status;
        s->direction = direction;
        s->power = power;
        // The cell and the sprite corner are deliberately different points, and neither is where
        // Init put the dummy. An effect anchored to the wrong one of them therefore lands on
        // visibly wrong coordinates.
        s->cellX = 480;
        s->cellY = 360;
        s->screenX = 500;
        s->screenY = 300;
        return s;
    }
    // Runs one drawing pass, so it also moves the queued effects on by a frame. The positions come
    // back in drawing order, and comparing them with a list checks the order too.
    std::vector<std::pair<int, int>> DrawnAt(const std::string& image) {
        Canvas().DrawAll();
        std::vector<std::pair<int, int>> out;
        for (const auto& d : nullKit->DrawsOf(image)) out.emplace_back(d.x, d.y);
        return out;
    }
    // The match is exact and case counts: "effect" is the name of target effects and damage
    // numbers, while "Effect" with a capital is the screen flash.
    static size_t Entries(const std::string& name) {
        auto names = Canvas().Names();
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
};

// Compares the exact dynamic type, so a class derived from T does not pass, as it would with
// dynamic_cast. The null test must come first, since typeid on a dereferenced null pointer throws.
template <class T>
bool Is(const CMagic* m) {
    return m && typeid(*m) == typeid(T);
}

}  // namespace

// ---------------------------------------------------------------- values

TEST_F(MagicBTest, FactoryNamesAndDescriptorValues) {
    // One row holds a way to make the magic, its exact type and the values its descriptor must
    // report. The type is checked apart from the values because several kinds share the same
    // numbers.
    struct Case {
        const char* name;  // "" for the enemies' own kinds
        Maker make;
        bool (*is)(const CMagic*);
        const char *display, *shortName, *description;
        int element, power, range, shape;
        bool skips;
    };
    // No other row expects a power of 7, so a strike that kept a fixed power of its own could not
    // pass by chance.
    const int casterPower = 7;  // the enemies' strikes take their caster's power
    const Case cases[] = {
        {"Lightning", ByName("Lightning"), Is<CLightning>, "ライトニング", "雷撃",
         "前後6階分にいる敵全員に5のダメージを与える。,その後、しばらく仮眠をとる。", 0, 5, 6, kBothSides, false},
        {"Punch", ByName("Punch"), Is<CPunch>, "ブン殴り", "殴打",
         "目の前にいる敵に5のダメージを与える。,その衝撃で敵は3歩まで後ずさる。", 0, 5, 1, kAtRange, false},
        {"Sealed", ByName("Sealed"), Is<CSealed>, "魔封じの魔法", "魔封", "目の前5マス以内の敵全員の魔法を封じる。", 0,
         5, 5, kLineAhead, true},
        {"PowerUp", ByName("PowerUp"), Is<CPowerUp>, "鋼の拳", "鋼拳", "自身の力が1だけ上昇する。,最大値は5。", 0, 1, 0,
         kSelf, false},
        {"LifeUp", ByName("LifeUp"), Is<CLifeUp>, "増強", "増強", "自身のHPの最大値が2だけ上がる。", 0, 2, 0, kSelf,
         false},
        {"RareLifeUp", ByName("RareLifeUp"), Is<CRareLifeUp>, "超増強", "超強",
         "自身のHPの最大値が5だけ上がる。,ついでに、体力が全快する。", 0, 5, 0, kSelf, false},
        {"PositionChange", ByName("PositionChange"), Is<CPositionChange>, "場所入れ替え", "入替",
         "目の前5マス以内にいるユニット一体と場所を入れ替える。,ユニットがいない場合は失敗する。", 0, 0, 5,
         kNearestAhead, false},
        {"Blow", ByName("Blow"), Is<CPositionBlow>, "吹き飛ばし", "吹飛",
         "目の前5マス以内にいる敵一体を5マス先まで吹き飛ばす。", 0, 5, 5, kNearestAhead, false},
        {"SetStone", ByName("SetStone"), Is<CSetStone>, "写し身の石像", "写身",
         "目の前にHPが10の石像を置く。,置く場所に何かあった場合、失敗する。", 0, 5, 1, kAtRange, false},
        {"ElementTrans", ByName("ElementTrans"), Is<CElementTrans>, "属性転写", "属転",
         "前後5マス以内にいる敵全てを自分の属性にする。", 0, 0, 5, kBothSides, false},
        {"ElementPurge", ByName("ElementPurge"), Is<CElementPurge>, "属性解放", "解放",
         "前後5階分にいる無属性の敵全員の属性を無属性にする。,その時の衝撃で3のダメージを与える。", 0, 3, 5, kBothSides,
         false},
        {"Move", ByName("Move"), Is<CNormal>, "転移", "転移",
         "進行方向に3階分だけ進む。,移動先に敵がいた場合失敗する。", 0, 1, 3, kAtRange, false},
        {"", Direct<CKillElement>(), Is<CKillElement>, "エレメントキラー", "",
         "目の前の敵が属性持ちの場合、発動。,二倍のダメージを与え、その属性を剥ぎ取る。", 0, casterPower, 1,
         kNearestAhead, false},
        {"", Direct<CKillMagic>(), Is<CKillMagic>, "マジックキラー", "",
         "目の前の敵が魔法持ちの場合、発動。,二倍のダメージを与える。", 0, casterPower, 1, kNearestAhead, false},
        {"", Direct<CMaxHpDrain>(), Is<CMaxHpDrain>, "エナジードレイン", "",
         "2マス以内にいる敵の最大HPを1減らしてしまう。", 2, 1, 2, kNearestAhead, false},
        {"", Direct<CHalfSlash>(), Is<CHalfSlash>, "ハーフスラッシュ", "",
         "2マス以内にいる敵のHPを半分にする。,また、トドメを刺せる体力ならばトドメを刺す。", 0, 0, 2, kNearestAhead,
         false},
    };
    CStatus caster(10, casterPower, kEnemy, kFire);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        // These magics are never registered as tasks, so the test has to own them and delete them
        // itself.
        std::unique_ptr<CMagic> m(c.make(&caster));
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(c.is(m.get())) << typeid(*m).name();
        EXPECT_EQ(m->caster, &caster);
        // Run twice, once on the values from construction and once after Init, so both paths must
        // give the same descriptor.
        auto check = [&](const MagicDescriptor& d) {
            EXPECT_EQ(d.displayName, c.display);
            EXPECT_EQ(d.shortName, c.shortName);
            EXPECT_EQ(d.description, c.description);
            EXPECT_EQ(d.element, c.element);
            EXPECT_EQ(d.power, c.power);
            EXPECT_EQ(d.range, c.range);
            EXPECT_EQ(d.rangeShape, c.shape);
            EXPECT_EQ(d.skipsStatues, c.skips);
            EXPECT_EQ(d.internalName, "");
        };
        check(m->Descriptor());
        // Spoils the fields with a value no row expects. The second check can then pass only if
        // Init writes them anew, rather than finding the constructor's values still in place.
        m->power = m->range = m->element = -3;
        m->description = "x";
        m->Init();
        check(m->Descriptor());
    }
    // Making and initialising sixteen magics on one shared caster must leave that caster's own
    // power and element as they were.
    EXPECT_EQ(caster.power, casterPower);
    EXPECT_EQ(caster.element, kFire);
}

TEST_F(MagicBTest, TheEnemyStrikesTakeTheirCastersPowerAtEveryRegistration) {
    for (const Maker& make : {Direct<CKillElement>(), Direct<CKillMagic>()}) {
        Clean();
        // The power is 3 when the magic is made and 6 when it is registered. The expectations in
        // between show that the magic holds a copy: it does not follow the caster by itself and
        // catches up when Init runs.
        CStatus* enemy = Caster(kEnemy, 0, 10, kNoElement, 3);
        std::unique_ptr<CMagic> m(make(enemy));
        EXPECT_EQ(m->power, 3);
        enemy->power = 6;  // a level-up or a power-up later
        EXPECT_EQ(m->power, 3);
        MainTaskList().AddTask(m.get(), 100, "magic", false);  // registration runs Init
        EXPECT_EQ(m->power, 6);
        // Taken off before the unique_ptr deletes the magic at the end of the pass. Otherwise the
        // task list would be left with a dangling pointer for the next Clean.
        MainTaskList().RemoveTask(m.get());
    }
}

// ----------------------------------------------------------------- casts

TEST_F(MagicBTest, EveryCastDoesWhatItSays) {
    // A row describes the caster, its neighbours and what both look like afterwards. The entries
    // of after belong to those of units by position, so the two lists must have the same length
    // and order, even for units the cast does not touch.
    struct Case {
        const char* what;
        Maker make;
        int phase, direction, floor, element, power;
        std::vector<Unit> units;
        std::vector<After> after;
        CasterAfter caster;
        std::function<void(CStatus*)> arrange = nullptr;  // on the caster before the cast
    };
    // In the rows the numbers after the maker are the caster's phase, direction, floor, element
    // and power. The caster's result lists floor, hit points, maximum, power, element and sleep.
    const int none = kNoElement;
    // Some rows worked out. The punch facing down pushes from 9 and meets a unit on 7, so it stops
    // at 8. The blow from 14 would reach 19, but 18 is taken, so it ends on 17; from 3 downward it
    // stops on floor 1. The element killer with power 4 deals 8 to a unit with an element, 20 to
    // 12. The magic killer with power 3 deals 6 when the player's pool holds a magic and 3 when it
    // is empty. The half slash on 9 finds 4, below the blow of 5, and deals 5.
    const Case cases[] = {
        // Lightning: every unit within 6 floors either side, allies and statues too; then a nap.
        {"lightning",
         ByName("Lightning"),
         kPlayer,
         0,
         10,
         none,
         1,
         {{11, kEnemy, kLeaf, 20},
          {4, kEnemy, none, 20},
          {12, kPlayer, none, 20},
          {7, kStatue, none, 10},
          {17, kEnemy, none, 20},
          {3, kEnemy, none, 20}},
         {{11, 15, kLeaf}, {4, 15, none}, {12, 15, none}, {7, 5, none}, {17, 20, none}, {3, 20, none}},
         {10, 50, 50, 1, none, 3}},
        {"lightning with nothing in reach still naps",
         ByName("Lightning"),
         kEnemy,
         1,
         10,
         kWater,
         2,
         {},
         {},
         {10, 50, 50, 2, kWater, 3}},
        // Punch: 5 damage, then back up to 3 floors.
        {"punch, free floors behind",
         ByName("Punch"),
         kPlayer,
         0,
         10,
         none,
         1,
         {{11, kEnemy, none, 20}},
         {{14, 15, none}},
         {10, 50, 50, 1, none, 0}},
        {"punch facing down, a unit 2 floors behind",
         ByName("Punch"),
         kPlayer,
         1,
         10,
         none,
         1,
         {{9, kEnemy, kFire, 20}, {7, kEnemy, none, 20}},
         {{8, 15, kFire}, {7, 20, none}},
         {10, 50, 50, 1, none, 0}},
        {"punch blocked right behind",
         ByName("Punch"),
         kPlayer,
         0,
         10,
         none,
         1,
         {{11, kEnemy, none, 20}, {12, kEnemy, none, 20}},
         {{11, 15, none}, {12, 20, none}},
         {10, 50, 50, 1, none, 0}},
        {"punch at the top stops on the top floor",
         ByName("Punch"),
         kPlayer,
         0,
         18,
         none,
         1,
         {{19, kEnemy, none, 20}},
         {{20, 15, none}},
         {18, 50, 50, 1, none, 0}},
        {"punch knocks back even a fatal blow",
         ByName("Punch"),
         kPlayer,
         0,
         10,
         none,
         1,
         {{11, kEnemy, none, 3}},
         {{14, 0, none}},
         {10, 50, 50, 1, none, 0}},
        {"punch into thin air",
         ByName("Punch"),
         kPlayer,
         0,
         10,
         none,
         1,
         {{12, kEnemy, none, 20}},
         {{12, 20, none}},
         {10, 50, 50, 1, none, 0}},
        // Seal: every opponent in the line, never a statue or a fellow.
        {"seal",
         ByName("Sealed"),
         kPlayer,
         0,
         10,
         none,
         1,
         {{11, kEnemy, none, 20},
          {12, kStatue, none, 10},
          {13, kEnemy, none, 20},
          {14, kPlayer, none, 20},
          {15, kEnemy, none, 20},
          {16, kEnemy, none, 20},
          {9, kEnemy, none, 20}},
         {{11, 20, none, 5},
          {12, 10, none, 0},
          {13, 20, none, 5},
          {14, 20, none, 0},
          {15, 20, none, 5},
          {16, 20, none, 0},
          {9, 20, none, 0}},
         {10, 50, 50, 1, none, 0}},
        {"seal cast by an enemy spares enemies",
         ByName("Sealed"),
         kEnemy,
         1,
         10,
         none,
         1,
         {{9, kEnemy, none, 20}, {7, kPlayer, none, 20}},
         {{9, 20, none, 0}, {7, 20, none, 5}},
         {10, 50, 50, 1, none, 0}},
        // Self magics.
        {"power up", ByName("PowerUp"), kPlayer, 0, 10, none, 3, {}, {}, {10, 50, 50, 4, none, 0}},
        {"power up at 5 changes nothing", ByName("PowerUp"), kPlayer, 0, 10, none, 5, {}, {}, {10, 50, 50, 5, none, 0}},
        {"life up leaves hp alone",
         ByName("LifeUp"),
         kPlayer,
         0,
         10,
         none,
         1,
         {},
         {},
         {10, 20, 52, 1, none, 0},
         [](CStatus* s) { s->hp = 20; }},
        {"life up stops at 100",
         ByName("LifeUp"),
         kPlayer,
         0,
         10,
         none,
         1,
         {},
         {},
         {10, 99, 100, 1, none, 0},
         [](CStatus* s) { s->maxHp = s->hp = 99; }},
        {"rare life up at 97",
         ByName("RareLifeUp"),
         kPlayer,
         0,
         10,
         none,
         1,
         {},
         {},
         {10, 100, 100, 1, none, 0},
         [](CStatus* s) {
             // 97 + 5 would be 102, so the limit holds the maximum at 100. Hit points start as low
             // as 12 so that the full recovery to 100 shows as well.
             s->maxHp = 97;
             s->hp = 12;
         }},
        // Moves.
        {"position change with a statue",
         ByName("PositionChange"),
         kPlayer,
         0,
         10,
         none,
         1,
         {{13, kStatue, none, 10}, {14, kEnemy, none, 20}},
         {{10, 10, none}, {14, 20, none}},
         {13, 50, 50, 1, none, 0}},
        {"position change with a fellow, facing down",
         ByName("PositionChange"),
         kEnemy,
         1,
         10,
         none,
         1,
         {{5, kEnemy, none, 20}, {4, kPlayer, none, 20}},
         {{10, 20, none}, {4, 20, none}},
         {5, 50, 50, 1, none, 0}},
        {"position change with nobody near",
         ByName("PositionChange"),
         kPlayer,
         0,
         10,
         none,
         1,
         {{16, kEnemy, none, 20}},
         {{16, 20, none}},
         {10, 50, 50, 1, none, 0}},
        {"blow: five floors on",
         ByName("Blow"),
         kPlayer,
         0,
         10,
         none,
         1,
         {{12, kEnemy, none, 20}},
         {{17, 20, none}},
         {10, 50, 50, 1, none, 0}},
        {"blow reaches five floors ahead",
         ByName("Blow"),
         kPlayer,
         0,
         10,
         none,
         1,
         {{15, kEnemy, none, 20}},
         {{20, 20, none}},
         {10, 50, 50, 1, none, 0}},
        {"blow does not reach six floors ahead",
         ByName("Blow"),
         kPlayer,
         0,
         10,
         none,
         1,
         {{16, kEnemy, none, 20}},
         {{16, 20, none}},
         {10, 50, 50, 1, none, 0}},
        {"blow stops before a unit",
         ByName("Blow"),
         kPlayer,
         0,
         10,
         none,
         1,
         {{11, kEnemy, none, 20}, {15, kStatue, none, 10}},
         {{14, 20, none}, {15, 10, none}},
         {10, 50, 50, 1, none, 0}},
        {"blow down to the first floor",
         ByName("Blow"),
         kEnemy,
         1,
         6,
         none,
         1,
         {{3, kPlayer, none, 20}},
         {{1, 20, none}},
         {6, 50, 50, 1, none, 0}},
        {"blow only the first unit",
         ByName("Blow"),
         kPlayer,
         0,
         10,
         none,
         1,
         {{14, kEnemy, none, 20}, {18, kEnemy, none, 20}},
         {{17, 20, none}, {18, 20, none}},
         {10, 50, 50, 1, none, 0}},
        // Elements.
        {"transfer: the caster's own element, both sides",
         ByName("ElementTrans"),
         kEnemy,
         0,
         10,
         kWater,
         1,
         {{5, kPlayer, kFire, 20},
          {15, kStatue, none, 10},
          {12, kEnemy, kLeaf, 20},
          {16, kEnemy, kFire, 20},
          {4, kEnemy, none, 20}},
         {{5, 20, kWater}, {15, 10, kWater}, {12, 20, kWater}, {16, 20, kFire}, {4, 20, none}},
         {10, 50, 50, 1, kWater, 0}},
        {"transfer by the player: passes her element, then she has none",
         ByName("ElementTrans"),
         kPlayer,
         0,
         10,
         kLeaf,
         1,
         {{11, kEnemy, kFire, 20}, {6, kEnemy, none, 20}},
         {{11, 20, kLeaf}, {6, 20, kLeaf}},
         {10, 50, 50, 1, none, 0}},
        {"purge hits only units with an element",
         ByName("ElementPurge"),
         kPlayer,
         0,
         10,
         kFire,
         1,
         {{11, kEnemy, kLeaf, 20},
          {12, kEnemy, none, 20},
          {5, kEnemy, kWater, 20},
          {16, kEnemy, kFire, 20},
          {9, kPlayer, kFire, 20}},
         {{11, 17, none}, {12, 20, none}, {5, 17, none}, {16, 20, kFire}, {9, 17, none}},
         {10, 50, 50, 1, none, 0}},
        // The enemies' strikes.
        {"element killer strips and doubles",
         Direct<CKillElement>(),
         kEnemy,
         1,
         10,
         kFire,
         4,
         {{9, kPlayer, kLeaf, 20}},
         {{9, 12, none}},
         {10, 50, 50, 4, kFire, 0}},
        {"element killer on no element: its own element counts",
         Direct<CKillElement>(),
         kEnemy,
         1,
         10,
         kFire,
         4,
         {{9, kPlayer, none, 20}},
         {{9, 16, none}},
         {10, 50, 50, 4, kFire, 0}},
        {"element killer while weak",
         Direct<CKillElement>(),
         kEnemy,
         1,
         10,
         none,
         4,
         {{9, kPlayer, kLeaf, 20}},
         {{9, 18, none}},
         {10, 50, 50, 4, none, 0},
         [](CStatus* s) { s->conditions[kWeak] = 2; }},
        {"magic killer, magics in her pool",
         Direct<CKillMagic>(),
         kEnemy,
         0,
         10,
         none,
         3,
         {{11, kPlayer, none, 20, 1}},
         {{11, 14, none}},
         {10, 50, 50, 3, none, 0}},
        {"magic killer, empty pool",
         Direct<CKillMagic>(),
         kEnemy,
         0,
         10,
         none,
         3,
         {{11, kPlayer, none, 20, 0}},
         {{11, 17, none}},
         {10, 50, 50, 3, none, 0}},
        {"magic killer on an enemy with magics",
         Direct<CKillMagic>(),
         kEnemy,
         0,
         10,
         none,
         3,
         {{11, kEnemy, none, 20, 2}},
         {{11, 17, none}},
         {10, 50, 50, 3, none, 0}},
        {"half slash halves",
         Direct<CHalfSlash>(),
         kEnemy,
         0,
         10,
         none,
         5,
         {{12, kPlayer, none, 10}},
         {{12, 5, none}},
         {10, 50, 50, 5, none, 0}},
        {"half slash finishes what a blow would",
         Direct<CHalfSlash>(),
         kEnemy,
         0,
         10,
         none,
         5,
         {{11, kPlayer, none, 9}},
         {{11, 4, none}},
         {10, 50, 50, 5, none, 0}},
        // 10 / 2 = 5 is not below 5, but the fire blow on leaf would deal 10: the slash is the blow.
        {"half slash asks the target's element rule",
         Direct<CHalfSlash>(),
         kEnemy,
         0,
         10,
         kFire,
         5,
         {{12, kPlayer, kLeaf, 10}},
         {{12, 0, kLeaf}},
         {10, 50, 50, 5, kFire, 0}},
        {"half slash passes over fellows",
         Direct<CHalfSlash>(),
         kEnemy,
         0,
         10,
         none,
         5,
         {{11, kEnemy, none, 10}, {12, kPlayer, none, 30}},
         {{11, 10, none}, {12, 15, none}},
         {10, 50, 50, 5, none, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows place units on the same floors again and again, and a leftover from the previous
        // row would block a placement or be hit by this cast.
        Clean();
        CStatus* caster = Caster(c.phase, c.direction, c.floor, c.element, c.power);
        // Runs on the finished caster, after its hit points and power have been set, so a row can
        // override them.
        if (c.arrange) c.arrange(caster);
        // The statuses are kept rather than looked up later, because a punch, blow or swap changes
        // the floor a unit could be found on.
        std::vector<CStatus*> units;
        for (const Unit& u : c.units) units.push_back(Put(u)->status);
        Cast(c.make(caster));
        // The magic must have left the task list by now, so the states read below are those after
        // the whole cast and not from the middle of it.
        EXPECT_EQ(MainTaskList().FindTask("magic"), nullptr);
        // Holds for the failing rows too: a punch into thin air or a swap with nobody near still
        // uses up the caster's act.
        EXPECT_EQ(caster->acted, 1);
        for (size_t i = 0; i < units.size(); ++i) {
            const CStatus* s = units[i];
            EXPECT_EQ((After{s->floor, s->hp, s->element, s->conditions[kSeal]}), c.after[i]) << "unit " << i;
        }
        // Compared in every row, so a target magic that also hurt, moved or put its caster to
        // sleep would be noticed. Sleep is 3 in the lightning rows and 0 elsewhere.
        EXPECT_EQ((CasterAfter{caster->floor, caster->hp, caster->maxHp, caster->power, caster->element,
                               caster->conditions[kSleep]}),
                  c.caster);
    }
}

TEST_F(MagicBTest, HalfSlashAsksTheElementRuleOnceBeforeTheHit) {
    CStatus* enemy = Caster(kEnemy, 1, 10, kWater, 5);
    // Put creates a Dummy every time, so the cast is valid. It is needed to reach the counter,
    // which the unit base class does not have. Floor 8 is two below the caster, the far end of the
    // slash's range.
    auto* target = static_cast<Dummy*>(Put({8, kPlayer, kFire, 20}));
    // Lives on the stack so that its power can be read after the cast and the same object cast
    // again. That is why Cast gets false: the magic stays the test's own.
    CHalfSlash slash(enemy);
    Cast(&slash, false);
    // Half of 20 is 10; the water blow on fire would also deal 10, not more: halved.
    EXPECT_EQ(target->elementAsked, 2);
    EXPECT_EQ(target->status->hp, 10);
    EXPECT_EQ(slash.power, 10);                 // the half is kept in the magic's power
    EXPECT_EQ(target->status->element, kFire);  // halved without element
    // The second cast starts from 10 hit points, so the half is now 5. The count rises by two
    // again: one question to compare the blow with the half, and one from the hit itself.
    Cast(&slash, false);
    EXPECT_EQ(target->elementAsked, 4);
    EXPECT_EQ(slash.power, 5);
    EXPECT_EQ(target->status->hp, 0);  // 5 is below the water blow's 10: finished
}

// Where half the hit points equal the blow the element rule makes, the half is
// dealt without element: the number shows no weakness or resistance.
TEST_F(MagicBTest, HalfSlashAtTheBlowsOwnAmountHalvesWithoutElement) {
    // The three outcomes around the comparison. Half of 22 is 11, above the water blow's 10, so 11
    // is dealt. Half of 19 is 9 in whole numbers, below 10, so the blow takes over and deals 10.
    // Half of 20 equals the blow and counts as a half, which is the edge being pinned down here.
    struct Case {
        const char* what;
        int casterElement, targetElement, hp;
        int dealt, affinity;  // the damage number
    };
    const Case cases[] = {
        {"water on fire, half 10 = blow 10", kWater, kFire, 20, 10, kNeutral},
        {"water on fire, half 11 > blow 10", kWater, kFire, 22, 11, kNeutral},
        {"water on fire, half 9 < blow 10", kWater, kFire, 19, 10, kWeakTo},
        {"fire on water, half 3 = blow 3", kFire, kWater, 6, 3, kNeutral},
        {"fire on water, half 2 < blow 3", kFire, kWater, 5, 3, kResisted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        CStatus* enemy = Caster(kEnemy, 0, 10, c.casterElement, 5);
        CStatus* target = Put({12, kPlayer, c.targetElement, c.hp})->status;
        CHalfSlash slash(enemy);
        Cast(&slash, false);
        EXPECT_EQ(target->hp, c.hp - c.dealt);
        // The damage number is queued under the name "effect". The cast to its class makes sure
        // that this is what was found before its amount and affinity are read.
        auto* number = dynamic_cast<CEffect_DrawDamage*>(Canvas().FindDraw("effect"));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->amount, c.dealt);
        EXPECT_EQ(number->affinity, c.affinity);
    }
}

TEST_F(MagicBTest, EnergyDrainTakesMaximumHitPoints) {
    // The expected pairs are hit points and maximum, matched with the units by position. Unlike in
    // the big table, arrange here works on a target and not on the caster.
    struct Case {
        const char* what;
        std::vector<Unit> units;
        std::vector<std::pair<int, int>> after;  // hp, maxHp
        std::function<void(CStatus*)> arrange = nullptr;
    };
    const Case cases[] = {
        {"full hp follows the maximum", {{12, kPlayer, kNoElement, 10}}, {{9, 9}}},
        {"a statue counts", {{11, kStatue, kNoElement, 10}, {12, kPlayer, kNoElement, 10}}, {{9, 9}, {10, 10}}},
        {"fellows do not", {{11, kEnemy, kNoElement, 10}, {12, kPlayer, kNoElement, 10}}, {{10, 10}, {9, 9}}},
        {"beyond 2 floors", {{13, kPlayer, kNoElement, 10}}, {{10, 10}}},
        {"never below 1", {{11, kPlayer, kNoElement, 1}}, {{1, 1}}},
        {"hurt: hp kept", {{11, kPlayer, kNoElement, 10}}, {{4, 9}}, [](CStatus* s) { s->hp = 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        // Power 2 on the caster, while every drained unit loses exactly 1 from its maximum: the
        // drain uses its own power. Hit points go down only where they would exceed the new
        // maximum, so 10 of 10 becomes 9 of 9 but 4 of 10 becomes 4 of 9.
        CStatus* enemy = Caster(kEnemy, 0, 10, kLeaf, 2);
        std::vector<CStatus*> units;
        for (const Unit& u : c.units) units.push_back(Put(u)->status);
        // Changes the last unit of the row, so a row that uses it must place at least one.
        if (c.arrange) c.arrange(units.back());
        CMaxHpDrain drain(enemy);
        Cast(&drain, false);
        for (size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(std::make_pair(units[i]->hp, units[i]->maxHp), c.after[i]) << "unit " << i;
        // The drain reports nothing in the message window, whether it took something or found
        // nobody within two floors.
        EXPECT_TRUE(MessageWindow().lines.empty());
        EXPECT_EQ(enemy->acted, 1);
    }
}

TEST_F(MagicBTest, TheStatueStandsOnTheFreeFloorInFrontFacingAsTheCaster) {
    // A row gives the caster's place, what stands around it, and the look chosen in the settings.
    // A statue floor of 0 means that nothing may be placed, which works as a marker because floors
    // start at 1.
    struct Case {
        const char* what;
        int floor, direction;
        std::vector<Unit> units;
        int stoneFloor;  // 0: none placed
        int appearance;
        const char* sheet;
    };
    const Case cases[] = {
        {"up", 10, 0, {}, 11, 1, "data/Enemy/Stone.png"},
        {"down, the short look", 10, 1, {}, 9, 0, "data/Enemy/Stone_Short.png"},
        {"any other look is the short one", 10, 1, {}, 9, 2, "data/Enemy/Stone_Short.png"},
        {"floor in front taken", 10, 0, {{11, kEnemy, kNoElement, 5}}, 0, 1, ""},
        {"a unit two floors on does not matter", 10, 0, {{12, kEnemy, kNoElement, 5}}, 11, 1, "data/Enemy/Stone.png"},
        {"floor 1 facing down", 1, 1, {}, 0, 1, ""},
        {"the top floor facing up", 20, 0, {}, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        // Written before the cast, since the statue copies the look that is set when it is
        // created. Each row sets it, so none depends on the row before.
        SaveRecord().SetSetting(kAppearance, c.appearance);
        CStatus* caster = Caster(kPlayer, c.direction, c.floor);
        for (const Unit& u : c.units) Put(u);
        // Counted after the row's own units are in place, so in the failing cases an equal count
        // means that the cast added no unit of any kind.
        size_t before = UnitCount();
        Cast(CreateMagic("SetStone", caster));
        EXPECT_EQ(caster->acted, 1);
        CUnitBase* stone = FindByKind("Stone");
        if (!c.stoneFloor) {
            EXPECT_EQ(stone, nullptr);
            EXPECT_EQ(UnitCount(), before);
            // The remaining checks read the statue itself, and there is none in this row.
            continue;
        }
        ASSERT_NE(stone, nullptr);
        ASSERT_NE(dynamic_cast<CStone*>(stone), nullptr);
        // Found by kind and by floor, and it must be the same unit: this ties the statue to the
        // floor right in front of the caster.
        EXPECT_EQ(UnitAt(c.stoneFloor), stone);
        const CStatus& s = *stone->status;
        EXPECT_EQ(s.direction, c.direction);
        // Hit points and maximum 10, no power, phase 2, no element. The 5 in the magic's
        // descriptor is not handed on to the statue.
        EXPECT_EQ(std::make_tuple(s.hp, s.maxHp, s.power, s.actPhase, s.element), std::make_tuple(10, 10, 0, 2, 0));
        EXPECT_EQ(s.displayName, "石像：ruz");
        EXPECT_EQ(
            s.description,
            "ruzの姿を写した石像。,そう簡単には破壊されない。,ただ、身代わりになってくれるわけではないので注意。");
        ASSERT_NE(stone->sheet, nullptr);
        EXPECT_EQ(std::make_pair(stone->sheet->cellWidth, stone->sheet->cellHeight), std::make_pair(48, 72));
        EXPECT_EQ(std::make_pair(s.spriteWidth, s.spriteHeight), std::make_pair(48, 72));
        // With no actions registered the statue has nothing to choose when its phase comes. The
        // loop test further down sees the result: it stays where it was put.
        EXPECT_EQ(stone->actions.Count(), 0u);
        // The look cannot be read from the statue directly, so the image behind the first cell is
        // traced back to the path it was loaded from.
        EXPECT_EQ(nullKit->ImagePath(stone->sheet->CellHandle(0)), c.sheet);
    }
}

TEST_F(MagicBTest, WarpJumpsThreeFloorsWhenTheFloorIsFree) {
    // Only the landing floor matters. From 3 downward the target is 0, which is outside the tower,
    // and the jump fails. From 19 upward the target is 22, which is brought back to 20, so the two
    // ends of the tower behave differently.
    struct Case {
        const char* what;
        int floor, direction;
        std::vector<Unit> units;
        int floorAfter;
    };
    const Case cases[] = {
        {"up", 10, 0, {}, 13},
        {"down", 10, 1, {}, 7},
        {"over units on the way", 10, 0, {{11, kEnemy, kNoElement, 5}, {12, kEnemy, kNoElement, 5}}, 13},
        {"onto a unit: fails", 10, 0, {{13, kStatue, kNoElement, 5}}, 10},
        {"below the tower: fails", 3, 1, {}, 3},
        {"above the top: the top floor", 19, 0, {}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        CStatus* caster = Caster(kEnemy, c.direction, c.floor);
        for (const Unit& u : c.units) Put(u);
        // The cast only queues a second task that does the jump. The floor is therefore checked
        // twice: unchanged after the cast, changed after one Update of that task.
        Cast(CreateMagic("Move", caster));
        EXPECT_EQ(caster->acted, 1);
        EXPECT_EQ(caster->floor, c.floor);  // the jump is an order of its own
        CGameObject* move = MainTaskList().FindTask("magicmove");
        ASSERT_NE(move, nullptr);
        move->Update();
        EXPECT_EQ(caster->floor, c.floorAfter);
        // The jump task must take itself off after a single Update, also when the landing floor
        // was taken. Otherwise a later frame would try the jump again.
        EXPECT_EQ(MainTaskList().FindTask("magicmove"), nullptr);
    }
    // A queued jump goes with its caster.
    Clean();
    CStatus* caster = Caster(kEnemy, 0, 10);
    Cast(CreateMagic("Move", caster));
    ASSERT_NE(MainTaskList().FindTask("magicmove"), nullptr);
    // The caster has not jumped yet, so it is still found on floor 10. The queued task works on
    // this caster's floor, so leaving it behind would let it run for a unit that is gone.
    RemoveUnit(UnitAt(10));
    EXPECT_EQ(MainTaskList().FindTask("magicmove"), nullptr);
}

// --------------------------------------------------------------- effects

TEST_F(MagicBTest, CastsPlaceTheirEffectsAtTheAnchors) {
    // The caster's cell is (480, 360) on floor 10; one floor is 64 right and 8 up.
    auto at = [](int t, int dy) { return std::make_pair(480 + 64 * (t - 10) - 16, 360 - 8 * (t - 10) + dy); };
    // The expected bolts go outward in pairs, upper floor first. For one floor away that is (528,
    // 256) above and (400, 272) below. The lists are compared in order, so the sequence of the
    // strikes is part of the check.
    std::vector<std::pair<int, int>> bolts;
    for (int i = 1; i <= 6; ++i) {
        bolts.push_back(at(10 + i, -96));
        bolts.push_back(at(10 - i, -96));
    }
    // An image with an empty list must not be drawn at all. A null sound means that sounds are not
    // checked in that row, not that silence is required.
    struct Case {
        const char* what;
        const char* magic;
        int direction;
        std::vector<Unit> units;
        const char* image;
        std::vector<std::pair<int, int>> drawnAt;
        const char* sound;
        bool flash;
    };
    const Case cases[] = {
        {"lightning: every floor, empty or not",
         "Lightning",
         0,
         {{11, kEnemy, kNoElement, 20}},
         "data/effect/Lightning.png",
         bolts,
         "Lightning",
         true},
        {"punch", "Punch", 1, {{9, kEnemy, kNoElement, 20}}, "data/effect/Attack.png", {at(9, -96)}, "Punch", false},
        {"punch without a target shows nothing", "Punch", 0, {}, "data/effect/Attack.png", {}, nullptr, false},
        {"seal: one per sealed unit",
         "Sealed",
         0,
         {{11, kEnemy, kNoElement, 20}, {12, kStatue, kNoElement, 10}, {14, kEnemy, kNoElement, 20}},
         "data/effect/Lightning.png",
         {at(11, -80), at(14, -80)},
         "Sealed",
         false},
        {"power up", "PowerUp", 0, {}, "data/effect/Water.png", {at(10, -112)}, "Water", false},
        {"life up", "LifeUp", 1, {}, "data/effect/Water.png", {at(10, -112)}, "Water", false},
        {"rare life up", "RareLifeUp", 0, {}, "data/effect/Water.png", {at(10, -112)}, "Water", false},
        {"purge: a flash only",
         "ElementPurge",
         0,
         {{11, kEnemy, kFire, 20}},
         "data/effect/Lightning.png",
         {},
         nullptr,
         true},
        {"blow: nothing to see", "Blow", 0, {{11, kEnemy, kFire, 20}}, "data/effect/Attack.png", {}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        CStatus* caster = Caster(kPlayer, c.direction, 10);
        for (const Unit& u : c.units) Put(u);
        Cast(CreateMagic(c.magic, caster));
        EXPECT_EQ(Canvas().FindDraw("Effect") != nullptr, c.flash);
        if (c.sound) {
            EXPECT_TRUE(Requested(c.sound));
        }
        // DrawnAt makes the first drawing pass after the cast, so these are the positions of the
        // effects' first frame.
        EXPECT_EQ(DrawnAt(c.image), c.drawnAt);
    }
}

TEST_F(MagicBTest, TransferOrbsFlyFromTheCasterToEveryUnitButThePlayer) {
    CStatus* enemy = Caster(kEnemy, 0, 10, kLeaf);
    // Floor 7 is within the five floors, so the player does receive the element. She is only left
    // out when the orbs are sent.
    CStatus* player = Put({7, kPlayer, kFire, 20})->status;
    CStatus* other = Put({13, kEnemy, kWater, 20})->status;
    Put({16, kEnemy, kWater, 20});  // out of reach
    Cast(CreateMagic("ElementTrans", enemy));
    EXPECT_EQ(player->element, kLeaf);
    EXPECT_TRUE(Requested("GetMagic"));
    // One orb for the other enemy and one for the caster itself; none for the player.
    std::vector<std::tuple<int, int, int, int, int>> orbs;
    // Used as a way to visit the queued draws: the predicate notes the orbs and returns false for
    // each draw, so nothing is removed.
    Canvas().RemoveDrawsWhere([&](CDraw& d) {
        if (auto* orb = dynamic_cast<CEffect_ElementTrans*>(&d))
            orbs.emplace_back(orb->element, orb->fromX, orb->fromY, orb->toX, orb->toY);
        return false;
    });
    // Sorted because the order in which the orbs are queued is not part of the rule. Element and
    // start are equal, so the target decides: 524 for the caster's own orb comes before 856 for
    // the unit on floor 13.
    std::sort(orbs.begin(), orbs.end());
    EXPECT_EQ(orbs,
              (std::vector<std::tuple<int, int, int, int, int>>{
                  {kLeaf, 532, 324, 500 + 24, 300 + 24}, {kLeaf, 532, 324, other->screenX + 24, other->screenY + 24}}));
}

TEST_F(MagicBTest, TargetEffectsPlayTheirCellsOnceAndGo) {
    // first is the index of the first cell in the image, cells their number, frames how many draws
    // each one lasts, and dy the height above the anchor. The seal and the lightning share an
    // image but start at different cells.
    struct Case {
        const char* what;
        std::function<CDraw*(int, int)> make;
        const char* image;
        const char* sound;
        int first, cells, frames, dy;
    };
    const Case cases[] = {
        {"lightning", [](int x, int y) { return new CEffect_Lightning(x, y); }, "data/effect/Lightning.png",
         "Lightning", 0, 6, 4, -96},
        {"sealed", [](int x, int y) { return new CEffect_Sealed(x, y); }, "data/effect/Lightning.png", "Sealed", 12, 4,
         4, -80},
        {"punch", [](int x, int y) { return new CEffect_Punch(x, y); }, "data/effect/Attack.png", "Punch", 0, 5, 3,
         -96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        Canvas().AddDraw(c.make(300, 400), 3000, "effect", true);
        EXPECT_TRUE(Requested(c.sound));
        std::vector<int> expected;
        // The first cell is shown for one draw more than the others. The lightning therefore lasts
        // 5 + 5 * 4 = 25 draws, the seal 17 and the punch 16, that is cells * frames + 1.
        for (int i = 0; i <= c.frames; ++i) expected.push_back(c.first);
        for (int k = 1; k < c.cells; ++k)
            for (int i = 0; i < c.frames; ++i) expected.push_back(c.first + k);
        std::vector<int> cells;
        for (size_t t = 0; t < expected.size(); ++t) {
            // Asked before every draw, so an effect that ends too early fails at the exact draw
            // where it went missing.
            ASSERT_NE(Canvas().FindDraw("effect"), nullptr) << "gone before draw " << t;
            Canvas().DrawAll();
            auto draws = nullKit->DrawsOf(c.image);
            ASSERT_EQ(draws.size(), 1u) << "draw " << t;
            cells.push_back(draws[0].cell);
            EXPECT_EQ(std::make_pair(draws[0].x, draws[0].y), std::make_pair(284, 400 + c.dy)) << "draw " << t;
            EXPECT_FALSE(draws[0].mirrored);
        }
        EXPECT_EQ(cells, expected);
        // The effect removes itself during its last expected draw, with no empty pass after it.
        EXPECT_EQ(Canvas().FindDraw("effect"), nullptr);
    }
    // Without their images they still end on time.
    std::string empty = testing_support::FreshDir("noimages");
    // Points the data lookup at an empty folder so that no image can be found. The lifetime must
    // come from the effect's own counting and not from having something to draw.
    datafiles::SetRoots({empty});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas().AddDraw(c.make(0, 0), 3000, "effect", true);
        // Makes cells * frames draws, one short of the full life. The effect must still be queued
        // after them and gone after the next one.
        for (int t = 1; t < c.cells * c.frames + 1; ++t) Canvas().DrawAll();
        EXPECT_NE(Canvas().FindDraw("effect"), nullptr);
        Canvas().DrawAll();
        EXPECT_EQ(Canvas().FindDraw("effect"), nullptr);
    }
    std::filesystem::remove_all(empty);
}

TEST_F(MagicBTest, TheTransferOrbFliesStraightInSixteenFrames) {
    const double pi = 3.14159265358979323846;
    Canvas().AddDraw(new CEffect_ElementTrans(kWater, 100, 300, 500, 100), 3000, "effect", true);
    EXPECT_TRUE(Requested("GetMagic"));
    // From (132, 324) to (524, 124), a sixteenth of the way each frame.
    const float stepX = 392.0f * 0.0625f, stepY = -200.0f * 0.0625f;
    // The position is worked out afresh from the frame number, not added up. The steps are 24.5
    // and -12.5, which a float holds exactly, so cutting to whole pixels gives the same result as
    // in the effect.
    for (int t = 0; t < 16; ++t) {
        ASSERT_NE(Canvas().FindDraw("effect"), nullptr) << t;
        Canvas().DrawAll();
        int x = static_cast<int>(132.0f + static_cast<float>(t) * stepX);
        int y = static_cast<int>(324.0f + static_cast<float>(t) * stepY);
        // Spreads the copies from the path and closes them again: 0 at the start, 1 at frame 8,
        // where they stand 60 and 20 above and below the centre, and nearly 0 at the end.
        double s = std::sin(t * pi / 16);
        // One full turn takes 15 frames, 24 degrees each, while the flight takes 16. The last
        // frame therefore shows the starting angle again.
        double a = (t % 15) * 2 * pi / 15;
        auto draws = nullKit->DrawsOf("data/effect/magic.png");
        ASSERT_EQ(draws.size(), 8u);
        // The eight draws are two groups of four at the same places. The first group is turned a
        // quarter further than the second, so each place shows a pair of crossed copies.
        for (size_t i = 0; i < 8; ++i) {
            const double d[4] = {-60, -20, 20, 60};
            EXPECT_EQ(draws[i].x, x) << t;
            EXPECT_EQ(draws[i].y, y + static_cast<int>(d[i % 4] * s)) << t << " copy " << i;
            EXPECT_NEAR(draws[i].angle, i < 4 ? a + pi / 2 : a, 1e-9);
            EXPECT_EQ(draws[i].blend, BlendMode::Add);
            EXPECT_EQ(draws[i].blendParam, 128);
            EXPECT_EQ(std::make_tuple(draws[i].bright.r, draws[i].bright.g, draws[i].bright.b),
                      std::make_tuple(64, 64, 232));
        }
        if (t == 15) {
            EXPECT_EQ(std::make_pair(x, y), std::make_pair(499, 136));  // one step short of the target
        }
    }
    // Sixteen draws and no more: the orb goes after the one at (499, 136) and is never drawn on
    // the target point itself.
    EXPECT_EQ(Canvas().FindDraw("effect"), nullptr);
}

TEST_F(MagicBTest, WithEffectsOffTheSameCastsShowAndSoundNothing) {
    // Images and sounds are the ones that must appear with effects on and be absent with effects
    // off. The purge has neither, so its row rests on the flash and on the count of queued
    // entries.
    struct Case {
        const char* magic;
        int casterPhase;
        std::vector<const char*> images;
        std::vector<const char*> sounds;
    };
    const Case cases[] = {
        {"Lightning", kPlayer, {"data/effect/Lightning.png"}, {"Lightning"}},
        {"Punch", kPlayer, {"data/effect/Attack.png"}, {"Punch"}},
        {"Sealed", kPlayer, {"data/effect/Lightning.png"}, {"Sealed"}},
        {"PowerUp", kPlayer, {"data/effect/Water.png"}, {"Water"}},
        {"LifeUp", kPlayer, {"data/effect/Water.png"}, {"Water"}},
        {"RareLifeUp", kPlayer, {"data/effect/Water.png"}, {"Water"}},
        {"ElementTrans", kEnemy, {"data/effect/magic.png"}, {"GetMagic"}},
        {"ElementPurge", kPlayer, {}, {}},
    };
    // Everything one run leaves behind, split into what the setting must not change (units and
    // log) and what it must silence (draws, sounds, flash).
    struct Outcome {
        std::vector<std::tuple<int, int, int, int, int>> units;  // floor, hp, maxHp, element, seal
        std::vector<std::string> log;
        std::vector<size_t> drawn;
        std::vector<bool> sounds;
        bool flash;
        size_t numbers;  // "effect" entries besides the magic's own: the damage numbers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magic);
        // Plays the whole scene from a cleared tower under the given setting, where 0 shows the
        // effects and 1 hides them. Both runs use the same scene, so any difference in units or
        // log comes from the setting alone.
        auto run = [&](int setting) {
            Clean();
            SaveRecord().SetSetting(kMagicEffects, setting);
            CStatus* caster = Caster(c.casterPhase, 0, 10, kFire, 2);
            // Below the maximum of 50, so a recovery such as the rare life up's is visible in the
            // compared numbers.
            caster->hp = 30;
            // 1 - phase turns player into enemy and back, so both neighbours are opponents of the
            // caster. One stands directly in front for the short-range casts and the other behind
            // for those that reach both sides.
            std::vector<CStatus*> units{caster, Put({11, 1 - c.casterPhase, kLeaf, 20})->status,
                                        Put({8, 1 - c.casterPhase, kWater, 20})->status};
            Cast(CreateMagic(c.magic, caster));
            Outcome o;
            for (CStatus* s : units) o.units.emplace_back(s->floor, s->hp, s->maxHp, s->element, s->conditions[kSeal]);
            o.log = MessageWindow().lines;
            o.flash = Canvas().FindDraw("Effect") != nullptr;
            for (const char* sound : c.sounds) o.sounds.push_back(Requested(sound));
            // Counted before the drawing pass below, since a pass moves the effects on and may end
            // them.
            o.numbers = Entries("effect");
            Canvas().DrawAll();
            for (const char* image : c.images) o.drawn.push_back(nullKit->DrawsOf(image).size());
            return o;
        };
        Outcome on = run(0), off = run(1);
        EXPECT_EQ(off.units, on.units);
        EXPECT_EQ(off.log, on.log);
        for (size_t i = 0; i < c.images.size(); ++i) {
            EXPECT_GT(on.drawn[i], 0u) << c.images[i];
            EXPECT_EQ(off.drawn[i], 0u) << c.images[i];
        }
        for (size_t i = 0; i < c.sounds.size(); ++i) {
            EXPECT_TRUE(on.sounds[i]) << c.sounds[i];
            EXPECT_FALSE(off.sounds[i]) << c.sounds[i];
        }
        EXPECT_FALSE(off.flash);
        // With effects off the only "effect" entries left are the damage numbers.
        size_t hits = 0;
        // The damage numbers have no list of their own, so they are counted through the log: a
        // line that speaks of damage stands for one number on the screen.
        for (const std::string& line : off.log)
            if (line.find("ダメージ") != std::string::npos) ++hits;
        EXPECT_EQ(off.numbers, hits);
        // The counterpart with effects on: something besides the damage numbers must have been
        // queued. The flash is added by hand because it is stored under the other name, and for
        // the purge it is the only extra.
        EXPECT_GT(on.numbers + (on.flash ? 1 : 0), hits);
    }
}

// --------------------------------------------------- through the turn loop

namespace {
class MagicBLoopTest : public TowerTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, as it creates the player and the enemies that are
        // then removed. Her 50 hit points give the long loop tests room and a known value to
        // compare with.
        TowerTest::SetUp();
        RemoveEnemies();
        player->status->maxHp = player->status->hp = 50;
    }
    // The magic alone in her pool, cast from the bar's first slot; returns when the cast is over.
    void CastFromBar(const char* name) {
        // The click counts as a choice only while it is her turn, so the helper waits for that
        // before touching the pool.
        UntilPlayerTurn();
        CMagicPool* pool = PlayerMagic();
        ASSERT_NE(pool, nullptr);
        while (pool->Count() > 0) pool->RemoveAt(0);
        // The pool has just been emptied, so the new magic lands in the first slot, which is the
        // one clicked below. The magic is built for her status, making her the caster.
        ASSERT_TRUE(pool->Add(CreateMagic(name, player->status), name));
        ClickButton(SlotX(0), 30);
        ASSERT_NE(MainTaskList().FindTask("magic"), nullptr) << "not cast";
        // Limited to 200 frames so that a cast that never ends fails the check below instead of
        // hanging the test run.
        for (int i = 0; i < 200 && MainTaskList().FindTask("magic"); ++i) Frame();
        ASSERT_EQ(MainTaskList().FindTask("magic"), nullptr);
        // A cast from the bar uses the magic up, also when it failed. The pool must be empty
        // again.
        EXPECT_EQ(pool->Count(), 0);
    }
    CUnitBase* Place(const char* kind, int floor, int hp = 30) {
        CUnitBase* u = PlaceUnit(CreateEnemy(kind), floor, kind);
        EXPECT_NE(u, nullptr) << kind << " on " << floor;
        // Maximum and current value are raised together, so the unit is at full health and
        // survives the 5 damage of the magics used here.
        if (u) u->status->maxHp = u->status->hp = hp;
        return u;
    }
};
}  // namespace

TEST_F(MagicBLoopTest, PunchKnocksBackUnlessBlockedAndNeverOffTheTop) {
    struct Case {
        const char* what;
        int playerFloor;
        std::vector<int> enemies;
        std::vector<int> after;  // right after the cast
    };
    const Case cases[] = {
        {"free behind", 3, {4}, {7}},
        {"blocked right behind", 3, {4, 5}, {4, 5}},
        {"a statue two behind", 3, {4, 6}, {5, 6}},
        {"at the top", 18, {19}, {20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UntilPlayerTurn();
        // Clears out the enemy and statue of the previous row and keeps the player, who belongs to
        // phase 0. The tower itself is not rebuilt between the rows.
        for (CUnitBase* u : Units())
            if (u->status->actPhase != 0) RemoveUnit(u);
        player->status->floor = c.playerFloor;
        player->status->direction = 0;
        std::vector<CUnitBase*> units;
        // The first unit is the one to be punched, and any further one is a statue that only
        // blocks the way.
        for (size_t i = 0; i < c.enemies.size(); ++i) units.push_back(Place(i == 0 ? "Zako" : "Stone", c.enemies[i]));
        CastFromBar("Punch");
        // Read as soon as the cast is over, because in their next phase the enemies walk and the
        // floors would no longer show the push alone. In the row with a statue on 6, the unit on 4
        // is pushed one floor and stops on 5.
        for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i]->status->floor, c.after[i]) << "unit " << i;
        EXPECT_EQ(units[0]->status->hp, 25);
        EXPECT_EQ(player->status->element, kNoElement);
    }
}

TEST_F(MagicBLoopTest, AStatueAtTheBottomFacingDownIsNotPlacedButCostsTheTurn) {
    Place("Zako", 5);
    player->status->floor = 1;
    player->status->direction = 1;
    size_t units = UnitCount();
    CastFromBar("SetStone");
    EXPECT_EQ(FindByKind("Stone"), nullptr);
    EXPECT_EQ(UnitCount(), units);
    // The turn went: the enemy walked toward her.
    UntilPlayerTurn();
    // It started on floor 5. Its step is the proof that the failed placement still ended her turn,
    // since enemies move only in their own phase.
    EXPECT_NE(UnitAt(4), nullptr);

    // Facing up, the statue stands in the enemy's way, takes its blows and never acts.
    player->status->direction = 0;
    CastFromBar("SetStone");
    CUnitBase* stone = FindByKind("Stone");
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->status->floor, 2);
    EXPECT_EQ(stone->status->direction, 0);
    player->status->direction = 1;  // her attacks go to the empty floor below
    // Spends three of her turns on plain attacks. The button has to be seen released, pressed and
    // released again over three frames to count as one click.
    for (int turn = 0; turn < 3; ++turn) {
        UntilPlayerTurn();
        Point(200, 30);
        Frame();
        Point(200, 30, true);
        Frame();
        Point(200, 30);
        Frame();
    }
    UntilPlayerTurn();
    EXPECT_EQ(stone->status->floor, 2);
    EXPECT_EQ(stone->status->direction, 0);
    // Only a drop is asked for, not an exact number, as the test does not fix how many blows the
    // enemy lands in these turns.
    EXPECT_LT(stone->status->hp, 10);
    EXPECT_EQ(player->status->hp, 50);  // the enemy reaches only the statue
}

TEST_F(MagicBLoopTest, LightningPutsTheCasterToSleepForHerNextTurns) {
    // She stands on floor 3, so floor 9 is six floors away and just within reach, while the unit
    // on 10 is just outside.
    CUnitBase* near = Place("Zako", 9, 30);
    CUnitBase* far = Place("Zako", 10, 30);
    CastFromBar("Lightning");
    EXPECT_EQ(near->status->hp, 25);
    EXPECT_EQ(far->status->hp, 30);  // 7 floors away
    EXPECT_EQ(player->status->conditions[kSleep], 3);
    // Asleep, her phases pass without her: the enemies come closer meanwhile.
    int phasesSeen = 0;
    // Counts how often the turn passes to her phase by comparing the phase before and after each
    // frame. The limit of 2000 frames ends the loop if the sleep never runs out, and the check
    // after it then fails.
    for (int i = 0; i < 2000 && player->status->conditions[kSleep] > 0; ++i) {
        int before = TurnChecker().turnPhase;
        Frame();
        if (before != 0 && TurnChecker().turnPhase == 0) ++phasesSeen;
    }
    EXPECT_EQ(player->status->conditions[kSleep], 0);
    // The nap is set to 3, the end of the casting turn already takes one off, and two more of her
    // phases use up the rest.
    EXPECT_EQ(phasesSeen, 2);  // the nap counts down from the end of the casting turn
    EXPECT_LT(near->status->floor, 9);
}

TEST_F(MagicBLoopTest, ElementTransferByThePlayerLeavesHerWithout) {
    CUnitBase* a = Place("Zako", 6);
    CUnitBase* b = Place("Zako", 9);
    player->status->element = kWater;
    // Put to 0 first so that the cast below shows up as exactly 1, whatever the gallery held
    // before.
    Gallery().Set(CGallery::kSpells, 0);
    CastFromBar("ElementTrans");
    EXPECT_EQ(a->status->element, kWater);
    EXPECT_EQ(b->status->element, kNoElement);  // 6 floors away
    // The enemy on 6 now has the water she started with, so her element was read for the targets
    // before it was taken from her.
    EXPECT_EQ(player->status->element, kNoElement);
    EXPECT_EQ(Gallery().Get(CGallery::kSpells), 1);
}

// A cast queued the way the bar queues it that moves, hurts, helps or changes
// nobody and writes nothing says "しかし何も起こらなかった。"; one that does
// anything, or writes its own line, does not.
TEST_F(MagicBTest, CastThatChangesNothingSaysSo) {
    const std::string nothing = "しかし何も起こらなかった。";
    // Failing and working casts are set side by side for the same magic, so the line must depend
    // on what happened and not on the kind of magic.
    struct Case {
        const char* what;
        const char* magic;
        std::vector<Unit> units;
        bool saysNothing;
    };
    const Case cases[] = {
        {"swap with nobody in reach", "PositionChange", {{17, kEnemy, kNoElement, 5}}, true},
        {"swap with an enemy in reach", "PositionChange", {{12, kEnemy, kNoElement, 5}}, false},
        {"blow with nobody in reach", "Blow", {}, true},
        {"blow with an enemy in front", "Blow", {{11, kEnemy, kNoElement, 5}}, false},
        {"statue onto a taken floor", "SetStone", {{11, kEnemy, kNoElement, 5}}, true},
        {"statue onto a free floor", "SetStone", {}, false},
        {"fire into the empty air", "Fire", {}, true},
        {"fire on an enemy in front", "Fire", {{11, kEnemy, kNoElement, 5}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        CStatus* caster = Caster(kPlayer, 0, 10);
        for (const Unit& u : c.units) Put(u);
        CMagic* magic = CreateMagic(c.magic, caster);
        ASSERT_NE(magic, nullptr);
        // Has to come before Cast: it marks the start of a cast from which the end can tell
        // whether anything changed. Leaving it out is the case tested at the bottom.
        magic->BeginCast();
        Cast(magic);
        const auto& lines = MessageWindow().lines;
        // The line must be the last one, so it follows whatever the cast wrote. The test for an
        // empty log comes first because back() on an empty list is undefined.
        EXPECT_EQ(!lines.empty() && lines.back() == nothing, c.saysNothing);
        // Checks the number as well, since the condition above would also hold if the line had
        // been written twice.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), nothing), c.saysNothing ? 1 : 0);
    }
    // Cast without BeginCast (as the rules' own tests do), nothing is added.
    Clean();
    // The same blow at nobody that reports nothing in the table. Here the log stays completely
    // empty, which is what lets the tests that call Cast directly compare message lines without
    // this addition.
    Cast(CreateMagic("Blow", Caster(kPlayer, 0, 10)));
    EXPECT_TRUE(MessageWindow().lines.empty());
}
