// The battle through the real frame loop on the test tower: turns, damage,
// conditions, walking, casting, forgetting, enemies, determinism.
#include <array>
#include <tuple>

#include "TowerFixture.h"
#include "battle/Attack.h"
#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "enemies/Enemy.h"
#include "game/TestTower.h"
#include "heroine/Player.h"
#include "heroine/PlayerAction.h"
#include "kernel/Mouse.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "persistence/Bytes.h"
#include "persistence/Gallery.h"
#include "persistence/Save.h"
#include "presentation/EnemyWindow.h"
#include "ui/MessageWindow.h"

namespace {

class BattleTest : public TowerTest {
protected:
    std::vector<std::string> Log() const { return MessageWindow().lines; }
};

}  // namespace

TEST_F(BattleTest, ElementTable) {
    struct Case {
        int amount, attack, target, expected, affinity;
    };
    const Case cases[] = {
        {7, kFire, kLeaf, 14, kWeakTo},       {7, kFire, kWater, 4, kResisted},   {7, kFire, kFire, 7, kNeutral},
        {7, kFire, kNoElement, 7, kNeutral},  {1, kWater, kLeaf, 1, kResisted},   {3, kLeaf, kLeaf, 3, kNeutral},
        {5, kNoElement, kWater, 5, kNeutral}, {4, kLeaf, kWater, 8, kWeakTo},     {4, kWater, kFire, 8, kWeakTo},
        {7, kLeaf, kFire, 4, kResisted},      {-3, kFire, kWater, -1, kResisted}, {5, 7, kFire, 5, kUnrelated},
    };
    for (const Case& c : cases) {
        player->status->element = c.target;
        int amount = c.amount;
        EXPECT_EQ(player->ApplyElement(amount, c.attack), c.affinity) << c.attack << "->" << c.target;
        EXPECT_EQ(amount, c.expected) << c.attack << "->" << c.target;
    }
}

TEST_F(BattleTest, DamageMessagesDeathAndWakeUp) {
    CStatus* s = player->status;
    s->hp = 5;
    s->conditions[kSleep] = 3;
    player->TakeDamage(0, kNoElement, s);
    EXPECT_TRUE(Logged("ruzはダメージを受けなかった。"));
    EXPECT_EQ(s->conditions[kSleep], 0);              // any hit it survives wakes it
    EXPECT_EQ(Canvas().FindDraw("damage"), nullptr);  // no hit pose for 0
    s->conditions[kSleep] = 3;
    player->TakeDamage(4, kNoElement, s);
    EXPECT_TRUE(Logged("ruzは4のダメージを受けた。"));
    EXPECT_EQ(s->hp, 1);
    EXPECT_EQ(s->conditions[kSleep], 0);
    EXPECT_NE(Canvas().FindDraw("damage"), nullptr);
    EXPECT_EQ(MainTaskList().freezeFrames, 16);  // the hit pose holds the logic

    // An enemy hit twice in one frame dies once.
    CUnitBase* zakest = UnitAt(6);
    ASSERT_NE(zakest, nullptr);
    zakest->TakeDamage(9, kNoElement, s);
    zakest->TakeDamage(9, kNoElement, s);
    EXPECT_TRUE(Logged("ノーマは9のダメージを受けた。"));
    EXPECT_EQ(zakest->status->hp, 0);
    int deaths = 0;
    for (const auto& name : MainTaskList().Names()) deaths += name == "dead";
    EXPECT_EQ(deaths, 1);
    MainTaskList().freezeFrames = 0;
    size_t before = UnitCount();
    Frame();
    EXPECT_EQ(UnitCount(), before - 1);
    EXPECT_EQ(UnitAt(6), nullptr);
    EXPECT_TRUE(Logged("ノーマは倒れた。"));
}

TEST_F(BattleTest, HealAndConditionsMessages) {
    CStatus* s = player->status;
    s->maxHp = 100;
    s->hp = 90;
    player->Heal(15);
    EXPECT_EQ(s->hp, 100);
    EXPECT_TRUE(Logged("ruzは全回復した。"));
    s->hp = 80;
    player->Heal(15);
    EXPECT_EQ(s->hp, 95);
    EXPECT_TRUE(Logged("ruzは15回復した。"));

    MessageWindow().lines.clear();
    player->SetCondition(kPoison, 7);
    player->SetCondition(kPoison, 3);
    player->SetCondition(kSeal, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"ruzは毒状態になった。", "ruzは封印状態から立ち直った。"}));
    EXPECT_EQ(s->conditions[kPoison], 3);
}

TEST_F(BattleTest, ConditionsCountDownOneAtATimeAndPoisonNeverKills) {
    RemoveEnemies();
    CStatus* s = player->status;
    s->hp = 1;
    s->conditions = {3, 2, 1, 1};
    std::vector<std::array<int, 4>> seen;
    // Each turn the player attacks the empty floor in front; one counter is served per turn.
    for (int turn = 0; turn < 8; ++turn) {
        UntilPlayerTurn();
        if (s->conditions[kSleep] == 0) {
            ClickButton(200, 30);
        } else {
            Frame();  // asleep: the phase passes by itself
        }
        for (int i = 0; i < 60 && TurnChecker().turnPhase != 3; ++i) Frame();
        seen.push_back(s->conditions);
    }
    using A = std::array<int, 4>;
    std::vector<A> expected = {{2, 2, 1, 1}, {1, 2, 1, 1}, {0, 2, 1, 1}, {0, 1, 1, 1},
                               {0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(s->hp, 1);
}

TEST_F(BattleTest, TypicalTurnFrameByFrame) {
    // Two enemies right above the player, one after the other in registry order.
    RemoveEnemies();
    CUnitBase* front = Place("Zako", 4);
    CUnitBase* back = Place("Zakest", 5);
    ASSERT_TRUE(front && back);
    CStatus* s = player->status;
    s->maxHp = s->hp = 50;
    Frame();
    ASSERT_EQ(TurnChecker().turnPhase, 0);

    // Frame A: the click's release starts the attack and its pose.
    Point(200, 30);
    Frame();
    Point(200, 30, true);
    Frame();
    Point(200, 30);
    Frame();
    EXPECT_EQ(MainTaskList().freezeFrames, 16);
    EXPECT_NE(MainTaskList().FindTask("attack"), nullptr);
    EXPECT_EQ(s->acted, 1);
    Point(900, 300);
    Frame(16);  // frozen: only drawing
    EXPECT_EQ(front->status->hp, 2);
    EXPECT_EQ(TurnChecker().turnPhase, 0);
    Frame();  // the order hits; the hit pose freezes 16 more
    EXPECT_EQ(front->status->hp, 1);
    EXPECT_EQ(MainTaskList().freezeFrames, 16);
    Frame(16);
    EXPECT_EQ(TurnChecker().turnPhase, 0);
    Frame();  // the player's update sees acted and the phase moves on
    EXPECT_EQ(TurnChecker().turnPhase, 1);

    // Phase 1: the front enemy attacks first and freezes inputWait + 12.
    Frame();
    EXPECT_EQ(MainTaskList().freezeFrames, 12);
    EXPECT_EQ(front->status->acted, 1);
    EXPECT_EQ(back->status->acted, 0);
    Frame(12);
    Frame();  // its blow lands: hit pose
    EXPECT_EQ(s->hp, 49);
    EXPECT_EQ(MainTaskList().freezeFrames, 16);
    Frame(16);
    // The rear one cannot reach and its way is blocked: it stays; the phase moves on.
    Frame();
    EXPECT_EQ(back->status->floor, 5);
    EXPECT_EQ(TurnChecker().turnPhase, 2);
    Frame(3);
    EXPECT_EQ(TurnChecker().turnPhase, 0);
}

TEST_F(BattleTest, WalkingTurningAndBlockedWalks) {
    RemoveEnemies();
    CStatus* s = player->status;
    // Hold the left button outside the bar: one floor every 16 checker frames.
    Point(600, 300, true);
    int floorsBefore = s->floor;
    Frame(16 * 3);  // walks in frames 0, 16 and 32
    Point(600, 300);
    Frame(20);
    EXPECT_EQ(s->floor, floorsBefore + 3);
    EXPECT_GE(Gallery().Get(CGallery::kHighestFloor), floorsBefore + 3);

    // Right click turns; holding does not turn again.
    UntilPlayerTurn();
    Point(600, 300, false, true);
    Frame(5);
    EXPECT_EQ(s->direction, 1);
    Point(600, 300);
    Frame();

    // Down to floor 1, then a walk below it does nothing and keeps the turn.
    for (int i = 0; i < 10 && s->floor > 1; ++i) {
        UntilPlayerTurn();
        Point(600, 300, true);
        Frame();
        Point(600, 300);
        Frame(20);
    }
    ASSERT_EQ(s->floor, 1);
    UntilPlayerTurn();
    Point(600, 300, true);
    Frame();
    Point(600, 300);
    EXPECT_EQ(s->acted, 0);
    EXPECT_EQ(TurnChecker().inputWait, 15);  // counted once at the end of the frame
    Frame(20);
    EXPECT_EQ(s->floor, 1);
    EXPECT_EQ(TurnChecker().turnPhase, 0);

    // Blocked by a unit in front: nothing moves, the turn stays.
    s->direction = 0;
    Place("Zakest", 2);
    UntilPlayerTurn();
    Point(600, 300, true);
    Frame();
    Point(600, 300);
    Frame(20);
    EXPECT_EQ(s->floor, 1);
    EXPECT_EQ(UnitAt(2)->status->kindName, "Zakest");
}

TEST_F(BattleTest, SealedCastingForgettingAndCastingShiftsThePool) {
    RemoveEnemies();
    CMagicPool* pool = PlayerMagic();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->Count(), 3);
    CStatus* s = player->status;

    s->conditions[kSeal] = 5;
    ClickButton(SlotX(0), 30);
    EXPECT_TRUE(Logged("魔法は封印されている！"));
    EXPECT_EQ(pool->Count(), 3);
    EXPECT_EQ(s->acted, 0);
    EXPECT_EQ(MainTaskList().FindTask("magic"), nullptr);

    // Forgetting works while sealed and costs the turn.
    std::string forgotten = pool->At(0)->displayName;
    ClickButton(SlotX(0), 30, true);
    EXPECT_TRUE(Logged("「" + forgotten + "」を忘れた。"));
    EXPECT_EQ(s->acted, 1);
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_EQ(pool->At(0)->internalName, "Leaf");
    EXPECT_EQ(pool->At(1)->internalName, "Water");
    s->conditions[kSeal] = 0;

    UntilPlayerTurn();
    pool->Add(CreateMagic("Fire", s), "Fire");
    ASSERT_EQ(pool->Count(), 3);
    std::string castName = pool->At(1)->displayName;
    ClickButton(SlotX(1), 30);
    EXPECT_TRUE(Logged("「" + castName + "」を唱えた。"));
    EXPECT_NE(MainTaskList().FindTask("magic"), nullptr);
    ASSERT_EQ(pool->Count(), 2);
    EXPECT_EQ(pool->At(0)->internalName, "Leaf");
    EXPECT_EQ(pool->At(1)->internalName, "Fire");
    UntilPlayerTurn();
    EXPECT_EQ(s->element, kWater);  // the caster takes the cast magic's element
}

TEST_F(BattleTest, EnemyFacesAndAttacksAStatueOrThePlayerButNeverAnEnemy) {
    RemoveEnemies();
    CStatus* s = player->status;
    s->maxHp = s->hp = 50;
    // Player on 3; an enemy on 4 right above turns down and attacks.
    CUnitBase* above = Place("Zako", 4);
    CUnitBase* rear = Place("Zako", 5);
    UntilPlayerTurn();
    ClickButton(200, 30);  // the player attacks the one in front
    UntilPlayerTurn();
    EXPECT_EQ(above->status->direction, 1);
    EXPECT_EQ(s->hp, 49);
    EXPECT_EQ(rear->status->floor, 5);  // blocked by its fellow, never hits it
    EXPECT_EQ(above->status->hp, 1);    // hit once by the player only
}

TEST_F(BattleTest, SleepingEnemyDoesNothing) {
    RemoveEnemies();
    CUnitBase* e = Place("Zako", 4);
    e->status->conditions[kSleep] = 5;
    int hp = player->status->hp;
    UntilPlayerTurn();
    Point(600, 300, false, true);  // turn around: no action
    Frame();
    Point(600, 300);
    // Skip a turn by casting nothing: attack the empty floor below.
    ClickButton(200, 30);
    UntilPlayerTurn();
    EXPECT_EQ(player->status->hp, hp);
    EXPECT_EQ(e->status->floor, 4);
}

TEST_F(BattleTest, RemovingAUnitWithQueuedOrdersLeavesNothingBehind) {
    RemoveEnemies();
    CUnitBase* e = Place("Zako", 4);
    MainTaskList().AddTask(new CAttack(e->status), 300, "attack", true);
    e->TakeDamage(5, kNoElement, player->status);  // a death task and a hit pose are queued
    RemoveUnit(e);
    EXPECT_EQ(MainTaskList().FindTask("attack"), nullptr);
    EXPECT_EQ(MainTaskList().FindTask("dead"), nullptr);
    EXPECT_EQ(Canvas().FindDraw("damage"), nullptr);
    MainTaskList().freezeFrames = 0;
    Frame(40);  // AddressSanitizer would report a stale pointer here
    EXPECT_EQ(UnitAt(4), nullptr);
}

TEST_F(BattleTest, FactoryAndPlacementRules) {
    EXPECT_EQ(CreateEnemy("Normal"), nullptr);
    EXPECT_EQ(CreateEnemy(""), nullptr);
    EXPECT_EQ(PlaceUnit(nullptr, 5, "Zako"), nullptr);
    EXPECT_EQ(Place("Zako", 0), nullptr);
    EXPECT_EQ(Place("Zako", CTestTowerInit::kFloors + 1), nullptr);
    EXPECT_EQ(Place("Zako", CTestTowerInit::kPlayerFloor), nullptr);
    EXPECT_EQ(UnitAt(CTestTowerInit::kPlayerFloor), player);
    RemoveEnemies();
    ASSERT_NE(Place("Zako", CTestTowerInit::kFloors), nullptr);
    ASSERT_NE(Place("Zakest", 12), nullptr);
    ASSERT_NE(Place("Zakest", 10), nullptr);
    EXPECT_EQ(CountEnemiesIn(10, 10), 3);  // both ends count
    EXPECT_EQ(CountEnemiesIn(-5, 15), 1);  // floors 1 to 10
    EXPECT_EQ(CountEnemiesIn(1, 8), 0);    // the player is not counted
    EXPECT_EQ(FindByKind("LastKeeper"), nullptr);
    EXPECT_EQ(FindByKind("Zakest"), UnitAt(12));
}

TEST_F(BattleTest, SaveRecordRoundTrip) {
    CStatus* s = player->status;
    s->hp = 40;
    s->maxHp = 55;
    s->power = 5;
    s->conditions = {6, 7, 8, 9};
    s->element = kLeaf;
    s->direction = 1;
    s->screenX = 321;
    s->screenY = -45;
    std::vector<unsigned char> rec;
    player->WriteSaveRecord(rec);
    ASSERT_EQ(rec.size(), 176u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rec.data())), "Player");
    // Every number at its own offset; no two fields hold the same value.
    static_assert(CTestTowerInit::kPlayerFloor == 3);
    const struct {
        size_t at;
        int value;
        const char* field;
    } fields[] = {
        {128, 40, "hp"},         {132, 55, "maxHp"},    {136, 5, "power"},     {140, 3, "floor"},
        {144, 6, "poison"},      {148, 7, "sleep"},     {152, 8, "seal"},      {156, 9, "weak"},
        {160, kLeaf, "element"}, {164, 1, "direction"}, {168, 321, "screenX"}, {172, -45, "screenY"},
    };
    for (const auto& f : fields) EXPECT_EQ(bytes::GetI32(rec.data() + f.at), f.value) << f.field << " at " << f.at;
    auto* restored = static_cast<CPlayer*>(new CPlayer(10, 1, 8));
    RemoveUnit(player);
    RestoreUnit(restored, rec.data());
    const CStatus& r = *restored->status;
    EXPECT_EQ(std::tie(r.hp, r.maxHp, r.power, r.floor, r.element, r.direction, r.screenX, r.screenY),
              std::make_tuple(40, 55, 5, 3, kLeaf, 1, 321, -45));
    EXPECT_EQ(r.conditions, (std::array<int, 4>{6, 7, 8, 9}));
    // A maximum of 120 comes back as 100.
    bytes::PutI32(rec.data() + 132, 120);
    bytes::PutI32(rec.data() + 128, 120);
    RemoveUnit(restored);
    auto* capped = new CPlayer(10, 1, 8);
    RestoreUnit(capped, rec.data());
    EXPECT_EQ(capped->status->maxHp, 100);
    EXPECT_EQ(capped->status->hp, 100);
}

namespace {
// A scripted fight on the test tower from one seed; returns every unit's
// record and the pool's record.
std::vector<unsigned char> ScriptedFight(NullKit* kitp, uint32_t seed) {
    ResetGameState();
    kitp->Random().Seed(seed);
    StartMainTaskList();
    AddTestTower();
    auto step = [&](int x, int y, bool l, bool r) {
        kitp->mouse = {x, y, l, r};
        MainTaskList().RunFrame();
    };
    step(900, 300, false, false);
    // Walk up holding the button, then attack and cast in turns.
    for (int round = 0; round < 12; ++round) {
        for (int i = 0; i < 40; ++i) step(600, 300, true, false);
        for (int i = 0; i < 60; ++i) step(900, 300, false, false);
        for (int k = 0; k < 3; ++k) step(200 + 66 * (round % 3), 30, k == 1, false);
        for (int i = 0; i < 80; ++i) step(900, 300, false, false);
    }
    std::vector<unsigned char> out;
    for (CUnitBase* u : Units()) u->WriteSaveRecord(out);
    if (CMagicPool* pool = PlayerMagic()) {
        std::array<uint8_t, CMagicPool::kRecordBytes> r{};
        pool->WriteRecord(r);
        out.insert(out.end(), r.begin(), r.end());
    }
    for (const auto& line : MessageWindow().lines) out.insert(out.end(), line.begin(), line.end());
    return out;
}
}  // namespace

TEST_F(BattleTest, SeededFightReplaysExactly) {
    auto a = ScriptedFight(nullKit, 7);
    auto b = ScriptedFight(nullKit, 7);
    EXPECT_EQ(a, b);
    // Whatever ran before on the same kit (a later clock, other handles) changes nothing.
    nullKit->clock += 123457;
    ScriptedFight(nullKit, 8);
    auto c = ScriptedFight(nullKit, 7);
    EXPECT_EQ(a, c);
    EXPECT_GT(a.size(), 176u * 2);  // the fight left units and a log to compare
}

#include "enemies/EnemyActions.h"
#include "kernel/SoundEffect.h"
#include "magic/EnemyPoison.h"

TEST_F(BattleTest, EnemyMagicCastsByChanceModeAndSeal) {
    RemoveEnemies();
    CStatus* s = player->status;
    // Mode 0, chance 100: the poison spit whenever the player is within range 1.
    CUnitBase* spitter = Place("Zako", 4);
    spitter->actions.AddTask(new CEnemyMagic(spitter->status, new CEnemyPoison(spitter->status), 0, 100, "ぺっ"), 0,
                             "magic", true);
    s->direction = 1;  // her attacks go to the empty floor below
    UntilPlayerTurn();
    ClickButton(200, 30);
    UntilPlayerTurn();
    EXPECT_EQ(s->conditions[kPoison], 6);  // seven turns, one counted down already
    EXPECT_TRUE(Logged("ぺっ"));
    EXPECT_EQ(s->hp, 9);                       // the poison's first tick: it cast instead of attacking
    EXPECT_EQ(spitter->status->direction, 1);  // turned toward the player

    // Sealed: no cast; it attacks instead.
    s->conditions[kPoison] = 0;
    spitter->status->conditions[kSeal] = 9;
    MessageWindow().lines.clear();
    ClickButton(200, 30);
    UntilPlayerTurn();
    EXPECT_EQ(s->conditions[kPoison], 0);
    EXPECT_FALSE(Logged("ぺっ"));
    EXPECT_EQ(s->hp, 8);  // attacked instead
}

TEST_F(BattleTest, FarCastsAreSilentButStillCast) {
    RemoveEnemies();
    for (int distance : {10, 11}) {
        CUnitBase* caster = Place("Zako", CTestTowerInit::kPlayerFloor + distance);
        ASSERT_NE(caster, nullptr);
        caster->actions.AddTask(new CEnemyMagic(caster->status, new CEnemyPoison(caster->status), 2, 100, ""), 0,
                                "magic", true);
        caster->status->acted = 0;
        TurnChecker().turnPhase = 1;
        int before = 0;
        for (auto& e : SoundEffect().effects)
            if (e.name == "Magic2") before = nullKit->sounds[e.handle].plays;
        caster->Update();
        EXPECT_EQ(caster->status->acted, 1) << distance;  // cast in both cases
        EXPECT_NE(MainTaskList().FindTask("magic"), nullptr) << distance;
        Frame();  // the effect player plays what was requested
        int after = 0;
        for (auto& e : SoundEffect().effects)
            if (e.name == "Magic2") after = nullKit->sounds[e.handle].plays;
        EXPECT_EQ(after - before, distance <= 10 ? 1 : 0) << distance;
        MainTaskList().freezeFrames = 0;
        RemoveUnit(caster);
        EXPECT_EQ(MainTaskList().FindTask("magic"), nullptr) << distance;  // a queued cast goes with its caster
    }
}

TEST_F(BattleTest, PointingAtAnEnemyOpensItsTooltip) {
    Frame(2);
    CUnitBase* zakest = UnitAt(6);
    ASSERT_NE(zakest, nullptr);
    auto* action = dynamic_cast<CPlayerAction*>(player->actions.FindTask("playeraction"));
    ASSERT_NE(action, nullptr);
    int x = zakest->status->screenX + 4, y = zakest->status->screenY + 4;
    Point(x, y);
    Frame();
    EXPECT_TRUE(action->enemyWindow->visible);
    Point(x, y - 60);  // above the sprite: no tooltip
    Frame();
    EXPECT_FALSE(action->enemyWindow->visible);
}

TEST_F(BattleTest, SleepingPlayerLosesHerPhaseInOneFrame) {
    RemoveEnemies();
    UntilPlayerTurn();
    player->status->conditions[kSleep] = 3;
    Frame();
    EXPECT_EQ(TurnChecker().turnPhase, 1);
}

// Cast from her bar as a player casts (the magic leaves her pool and her
// cast pose plays): a magic that does nothing says so, one that acts does not.
TEST_F(BattleTest, ACastFromTheBarThatDoesNothingSaysSo) {
    const std::string nothing = "しかし何も起こらなかった。";
    struct Case {
        const char* what;
        const char* magic;
        int enemyAhead;  // floors ahead of her; 0: none
        bool saysNothing;
    } cases[] = {
        {"swap with nobody in reach", "PositionChange", 15, true},
        {"swap with an enemy in reach", "PositionChange", 4, false},
        {"fire into the empty air", "Fire", 0, true},
        {"fire on the enemy in front", "Fire", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveEnemies();
        UntilPlayerTurn();
        CStatus* s = player->status;
        if (c.enemyAhead > 0) Place("Zakest", s->floor + (s->FrontFloor() - s->floor) * c.enemyAhead);
        CMagicPool* pool = PlayerMagic();
        while (pool->Count() > 0) pool->Remove(pool->At(0));
        pool->Add(CreateMagic(c.magic, s), c.magic);
        MessageWindow().lines.clear();
        ClickButton(SlotX(0), 30);
        UntilPlayerTurn();
        const auto& lines = MessageWindow().lines;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), nothing), c.saysNothing ? 1 : 0);
    }
}
