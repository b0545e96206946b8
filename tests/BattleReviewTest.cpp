// Battle rules checked case by case on the test tower: the level-up and its
// banner, the order of enemy attacks within a phase, the end of a climb
// freezing the turn, the message window swallowing input, weak attacks,
// the highest floor reached, enemy casts by chance and range mode, and the
// oddities of damage and walking at the tower's ends.
#include <string>
#include <vector>

#include "TowerFixture.h"
#include "battle/Attack.h"
#include "battle/Tower.h"
#include "enemies/EnemyActions.h"
#include "heroine/LevelUp.h"
#include "magic/EnemyPoison.h"
#include "magic/MagicPool.h"
#include "persistence/Gallery.h"
#include "presentation/Effect_DrawLevelUp.h"

namespace {

class BattleReviewTest : public TowerTest {
protected:
    // Adds up every task of that name, so duplicates show as 2 or more, which FindTask could not
    // tell.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& task : MainTaskList().Names()) n += task == name;
        return n;
    }
    // A whole click on the attack button, then frames until the player's next turn.
    void AttackAndWait() {
        ClickButton(200, 30);
        UntilPlayerTurn();
    }
};

}  // namespace

TEST_F(BattleReviewTest, LevelUpRaisesCapsAndShowsTheBannerOverThePlayer) {
    struct Case {
        int maxHp, hp, power, capacity;
        int newMax, newHp, newPower, newCapacity;
    };
    // The maximum goes from 10 to 25, but from 95 only to 100. Power stops at 5 and capacity at
    // 10, and HP is filled to the new maximum in each case.
    const Case cases[] = {
        {10, 3, 1, 8, 25, 25, 2, 9},
        {95, 40, 4, 9, 100, 100, 5, 10},
        {100, 1, 5, 10, 100, 100, 5, 10},
    };
    CStatus* s = player->status;
    CMagicPool* pool = PlayerMagic();
    ASSERT_NE(pool, nullptr);
    Frame(2);  // the unit drawing has placed her sprite
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxHp);
        // Removes every drawing of both names, so the ones found further down can only come from
        // this case's level-up.
        for (const char* name : {"Flash", "damage"})
            while (CDraw* d = Canvas().FindDraw(name)) Canvas().RemoveDraw(d);
        MessageWindow().lines.clear();
        s->maxHp = c.maxHp;
        s->hp = c.hp;
        s->power = c.power;
        pool->capacity = c.capacity;
        // No frame runs before the checks: the level-up has to take effect while the task is being
        // added.
        MainTaskList().AddTask(new CLevelUp(), 100, "levelup", true);
        EXPECT_EQ(s->maxHp, c.newMax);
        EXPECT_EQ(s->hp, c.newHp);
        EXPECT_EQ(s->power, c.newPower);
        EXPECT_EQ(pool->capacity, c.newCapacity);
        EXPECT_TRUE(Logged("ruzのレベルが上がった。"));
        EXPECT_NE(Canvas().FindDraw("Flash"), nullptr);
        auto* banner = dynamic_cast<CEffect_DrawLevelUp*>(Canvas().FindDraw("damage"));
        ASSERT_NE(banner, nullptr);
        // The banner gets the player's sprite: its place, width and height.
        EXPECT_EQ(banner->width, s->spriteWidth);
        EXPECT_EQ(banner->reserved, s->spriteHeight);
        EXPECT_EQ(s->spriteHeight, 72);
        // The task is still listed after its effect, so it is taken out before the next case adds
        // another under the same name.
        MainTaskList().RemoveTask(MainTaskList().FindTask("levelup"));
    }

    // After the end of the climb a level-up changes nothing and ends at once.
    TurnChecker().battleOver = 1;
    s->maxHp = s->hp = 20;
    s->power = 2;
    MessageWindow().lines.clear();
    MainTaskList().AddTask(new CLevelUp(), 100, "levelup", true);
    EXPECT_EQ(s->maxHp, 20);
    EXPECT_EQ(s->power, 2);
    EXPECT_FALSE(Logged("ruzのレベルが上がった。"));
    Frame();
    EXPECT_EQ(MainTaskList().FindTask("levelup"), nullptr);
}

TEST_F(BattleReviewTest, AdjacentEnemiesAttackInRegistryOrderAndOneBetweenMovesBeforeTheSecondBlow) {
    RemoveEnemies();
    CStatus* s = player->status;
    s->maxHp = s->hp = 50;
    s->direction = 1;  // her own attack goes to the enemy below
    // The order of placing is the registry order the test relies on: the two neighbours on floors
    // 4 and 2 come first and last, with the distant walker between them.
    CUnitBase* above = Place("Zako", 4);
    CUnitBase* walker = Place("Zako", 10);
    CUnitBase* below = Place("Zako", 2);
    ASSERT_TRUE(above && walker && below);
    // Enough HP to outlive her attack, since this enemy has to strike back later in the turn.
    below->status->maxHp = below->status->hp = 9;
    UntilPlayerTurn();
    ClickButton(200, 30);
    // Limited to 200 frames, so a turn that never changes fails at the assertion below and does
    // not hang the run.
    for (int i = 0; i < 200 && TurnChecker().turnPhase != 1; ++i) Frame();
    ASSERT_EQ(TurnChecker().turnPhase, 1);
    Point(900, 300);

    Frame();  // the first in registry order attacks
    EXPECT_EQ(above->status->acted, 1);
    EXPECT_EQ(walker->status->acted, 0);
    EXPECT_EQ(below->status->acted, 0);
    // Each attack freezes the tasks for 12 frames and its blow lands in the frame after them. The
    // hit pose then takes 16 more before the next pass, which explains the frame counts below.
    EXPECT_EQ(MainTaskList().freezeFrames, 12);
    Frame(12);
    Frame();  // its blow lands
    EXPECT_EQ(s->hp, 49);
    Frame(16);
    Frame();  // the next pass: the one between walks, the last one attacks
    EXPECT_EQ(walker->status->acted, 1);
    // The walk is queued in the same pass as the second attack, yet the floor stays at 10 until
    // that blow and its pose are over.
    EXPECT_NE(MainTaskList().FindTask("move"), nullptr);
    EXPECT_EQ(walker->status->floor, 10);
    EXPECT_EQ(below->status->acted, 1);
    EXPECT_EQ(MainTaskList().freezeFrames, 12);
    Frame(12);
    Frame();  // the second blow lands first; its hit pose holds the walk back
    EXPECT_EQ(s->hp, 48);
    EXPECT_EQ(walker->status->floor, 10);
    Frame(16);
    Frame();  // the walk, and the phase is over
    EXPECT_EQ(walker->status->floor, 9);
    EXPECT_EQ(TurnChecker().turnPhase, 2);
    UntilPlayerTurn();
    // The same HP at her next turn shows that neither neighbour struck twice.
    EXPECT_EQ(s->hp, 48);
}

TEST_F(BattleReviewTest, EndOfTheClimbHoldsPhaseThreeAndStopsEverything) {
    RemoveEnemies();
    CStatus* s = player->status;
    CUnitBase* enemy = Place("Zako", 4);
    ASSERT_NE(enemy, nullptr);
    // The poison and the enemy beside her would both cost her HP if the turn went on, so unchanged
    // values mean that it stood still.
    s->conditions[kPoison] = 5;
    s->hp = 5;
    TurnChecker().battleOver = 1;
    for (int i = 0; i < 30; ++i) {
        // advance alternates between 0 and 1, so the phase is shown to hold with either value, and
        // the wait set to 7 must not be counted down.
        TurnChecker().advance = i % 2;
        TurnChecker().inputWait = 7;
        Frame();
        ASSERT_EQ(TurnChecker().turnPhase, 3) << i;
        ASSERT_EQ(TurnChecker().inputWait, 7) << i;
    }
    EXPECT_EQ(s->hp, 5);
    EXPECT_EQ(s->conditions[kPoison], 5);
    EXPECT_EQ(enemy->status->floor, 4);
    EXPECT_EQ(MainTaskList().FindTask("attack"), nullptr);
}

TEST_F(BattleReviewTest, IdleTurnStaysWithThePlayerWhileTheInputWaitRunsOut) {
    RemoveEnemies();
    UntilPlayerTurn();
    TurnChecker().inputWait = 5;
    // 40 frames outlast the wait of 5 by far, so the phase would have had time to change if idling
    // could end her turn.
    Frame(40);
    EXPECT_EQ(TurnChecker().turnPhase, 0);
    EXPECT_EQ(TurnChecker().inputWait, 0);
}

TEST_F(BattleReviewTest, TheOpenLogSwallowsEveryButtonOverIt) {
    RemoveEnemies();
    CStatus* s = player->status;
    UntilPlayerTurn();
    CMessageWindow& log = MessageWindow();
    log.AddMessage("テスト");
    ASSERT_TRUE(log.visible);
    int mx = log.x + log.w, my = log.y + log.h;  // the corner: edges count
    int floor = s->floor, direction = s->direction;

    Point(mx, my, false, true);  // right press over the log: nothing
    Frame();
    EXPECT_EQ(s->direction, direction);
    EXPECT_TRUE(log.visible);
    // A frame with no button down, so that the left press that follows counts as a new one.
    Point(mx, my);
    Frame();
    Point(mx, my, true);  // left press: the log closes and nothing else happens
    Frame();
    EXPECT_FALSE(log.visible);
    EXPECT_EQ(MainTaskList().FindTask("move"), nullptr);
    EXPECT_EQ(s->acted, 0);
    Point(mx, my);
    // A few more frames catch a walk that would begin late; her floor and the phase must still be
    // the same.
    Frame(3);
    EXPECT_EQ(s->floor, floor);
    EXPECT_EQ(TurnChecker().turnPhase, 0);
}

TEST_F(BattleReviewTest, AWeakAttackerDealsOneBeforeTheElementRule) {
    struct Case {
        const char* kind;
        int power, weak, element;
        std::string message;
    };
    // Weakness first brings the damage down to 1 and the element is applied after that: the leaf
    // fairy takes 1 doubled to 2, or 4 doubled to 8 when the attacker is not weak. The other two
    // stay at 1.
    const Case cases[] = {
        {"LeafFairy", 4, 3, kFire, "フェールは2のダメージを受けた。"},
        {"LeafFairy", 4, 0, kFire, "フェールは8のダメージを受けた。"},
        {"Zako", 4, 3, kFire, "ザロンは1のダメージを受けた。"},
        {"WaterFairy", 4, 3, kFire, "レタは1のダメージを受けた。"},
    };
    RemoveEnemies();
    CStatus* s = player->status;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " weak " + std::to_string(c.weak));
        CUnitBase* target = Place(c.kind, 4);
        ASSERT_NE(target, nullptr);
        target->status->maxHp = target->status->hp = 50;
        s->power = c.power;
        s->conditions[kWeak] = c.weak;
        s->element = c.element;
        s->direction = 0;
        MessageWindow().lines.clear();
        MainTaskList().AddTask(new CAttack(s), 300, "attack", true);
        Frame();
        EXPECT_TRUE(Logged(c.message));
        // Clears the pause left by the blow, so the next case begins without waiting. The target
        // goes as well, because the next one is placed on the same floor.
        MainTaskList().freezeFrames = 0;
        RemoveUnit(target);
    }
}

TEST_F(BattleReviewTest, AWalkRaisesTheHighestFloorOnlyInTheMainTowerAndOnlyUpward) {
    struct Case {
        int towerKind, highestBefore;
        bool blocked;
        int highestAfter;
    };
    // Each walk goes from floor 3 to 4. A record of 2 becomes 4 and one of 12 stays; a unit
    // standing on floor 4 stops the walk, and with a towerKind of 1 the walk succeeds but the
    // record is left alone.
    const Case cases[] = {
        {0, 2, false, 4},
        {0, 12, false, 12},
        {0, 2, true, 2},
        {1, 2, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.towerKind) + " " + std::to_string(c.highestBefore) +
                     (c.blocked ? " blocked" : ""));
        RemoveEnemies();
        Tower()->towerKind = c.towerKind;
        CStatus* s = player->status;
        s->floor = 3;
        s->direction = 0;
        Frame(20);
        if (c.blocked) {
            ASSERT_NE(Place("Zakest", 4), nullptr);
        }
        Gallery().Set(CGallery::kHighestFloor, c.highestBefore);
        UntilPlayerTurn();
        // One frame of press and then a release make a single click; the 20 frames after it give
        // the walk time to finish.
        Point(600, 300, true);
        Frame();
        Point(600, 300);
        Frame(20);
        EXPECT_EQ(s->floor, c.blocked ? 3 : 4);
        EXPECT_EQ(Gallery().Get(CGallery::kHighestFloor), c.highestAfter);
    }
}

TEST_F(BattleReviewTest, AnEnemyWalkingDownFromAboveDoesNotRaiseTheHighestFloor) {
    RemoveEnemies();
    Gallery().Set(CGallery::kHighestFloor, 3);
    CUnitBase* e = Place("Zako", 15);
    ASSERT_NE(e, nullptr);
    player->status->direction = 1;  // her attacks go to the empty floor below
    for (int turn = 0; turn < 3; ++turn) {
        UntilPlayerTurn();
        // Attacking uses up her turn without moving her, so any change of the record would have to
        // come from the enemy.
        ClickButton(200, 30);
    }
    UntilPlayerTurn();
    EXPECT_LT(e->status->floor, 15);  // it came down toward her
    EXPECT_EQ(Gallery().Get(CGallery::kHighestFloor), 3);
}

TEST_F(BattleReviewTest, EnemyCastsByChanceDrawAndRangeMode) {
    // The draw is r in 0..99; the cast needs r + 1 <= chance.
    NullKit twin;
    // A second generator with the same seed foretells the caster's draw. This holds only while the
    // chance is the first thing drawn after seeding.
    twin.Random().Seed(1234);
    const int r = twin.Random().Rand(99);
    struct Case {
        int mode, distance, chance;
        bool casts;
        int directionAfter;  // the caster starts facing up, the player below
    };
    // Modes 0 and 1 cast at distance 1 but not at 2, though the caster has already turned toward
    // her by then. Mode 2 casts from 6 floors away and does not turn. A chance of r + 1 just
    // succeeds and a chance of r just fails.
    const Case cases[] = {
        {0, 1, 100, true, 1}, {0, 2, 100, false, 1},  {1, 1, 100, true, 1}, {1, 2, 100, false, 1},
        {2, 6, 100, true, 0}, {0, 1, r + 1, true, 1}, {0, 1, r, false, 0},  // the draw comes before the turning
    };
    RemoveEnemies();
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " distance " + std::to_string(c.distance) + " chance " +
                     std::to_string(c.chance));
        CUnitBase* caster = Place("Zako", CTestTowerInit::kPlayerFloor + c.distance);
        ASSERT_NE(caster, nullptr);
        // Without its usual actions only the spell under test can use the turn or change the
        // direction.
        caster->actions.RemoveAll();
        caster->actions.AddTask(new CEnemyMagic(caster->status, new CEnemyPoison(caster->status), c.mode, c.chance, ""),
                                0, "magic", true);
        caster->status->direction = 0;
        caster->status->acted = 0;
        // Seeded anew for each case, because the draw of the case before has moved the generator
        // on.
        nullKit->Random().Seed(1234);
        TurnChecker().turnPhase = 1;
        // The unit is updated directly and not through a frame, so the results are read before any
        // other task can change them.
        caster->Update();
        EXPECT_EQ(caster->status->acted, c.casts ? 1 : 0);
        EXPECT_EQ(MainTaskList().FindTask("magic") != nullptr, c.casts);
        EXPECT_EQ(caster->status->direction, c.directionAfter);
        MainTaskList().freezeFrames = 0;
        RemoveUnit(caster);
    }
}

TEST_F(BattleReviewTest, TheEnemyPoisonSpitsAheadOfItsCaster) {
    RemoveEnemies();
    UntilPlayerTurn();
    CUnitBase* spitter = Place("Zako", 4);
    ASSERT_NE(spitter, nullptr);
    CEnemyPoison spit(spitter->status);
    EXPECT_EQ(spit.displayName, "毒水");
    EXPECT_EQ(spit.power, 7);
    EXPECT_EQ(spit.range, 1);
    EXPECT_EQ(spit.element, kWater);
    EXPECT_EQ(spit.description, "目の前にいる敵を7ターンの間毒状態にする。");

    // Facing away from her it poisons nobody but still uses its turn. In the
    // enemies' phase, so nothing clears the turn flag before it is read.
    spitter->actions.RemoveAll();
    // 0 faces up, away from her, and 1 faces down toward her, so only the second pass may poison.
    for (int direction : {0, 1}) {
        spitter->status->direction = direction;
        spitter->status->acted = 0;
        TurnChecker().turnPhase = 1;
        player->status->conditions[kPoison] = 0;
        // spit is a local object that is added twice, so it goes in with false, where tasks made
        // with new go in with true.
        MainTaskList().AddTask(&spit, 100, "magic", false);
        Frame();
        EXPECT_EQ(player->status->conditions[kPoison], direction == 1 ? 7 : 0) << direction;
        EXPECT_EQ(spitter->status->acted, 1) << direction;
        EXPECT_EQ(MainTaskList().FindTask("magic"), nullptr) << direction;
    }
}

TEST_F(BattleReviewTest, NegativeDamageHealsUpToTheMaximumWithTheNoDamageLine) {
    struct Case {
        int hp, amount, after;
    };
    // 5 with -3 gives 8, 9 with -3 would give 12 and is held to the maximum of 10, and 0 leaves a
    // full 10 as it is.
    const Case cases[] = {{5, -3, 8}, {9, -3, 10}, {10, 0, 10}};
    CStatus* s = player->status;
    s->maxHp = 10;
    for (const Case& c : cases) {
        MessageWindow().lines.clear();
        s->hp = c.hp;
        player->TakeDamage(c.amount, kNoElement, s);
        EXPECT_EQ(s->hp, c.after) << c.hp << " " << c.amount;
        EXPECT_TRUE(Logged("ruzはダメージを受けなかった。"));
        EXPECT_EQ(Count("dead"), 0);
    }
}

TEST_F(BattleReviewTest, AWalkOffTheTopUsesTheTurnButMovesNothing) {
    RemoveEnemies();
    CStatus* s = player->status;
    s->floor = CTestTowerInit::kFloors;
    s->direction = 0;
    Frame(20);
    UntilPlayerTurn();
    Point(600, 300, true);
    Frame();
    Point(600, 300);
    // Read right after the click, before the turn passes on and the flag can be cleared.
    EXPECT_EQ(s->acted, 1);
    Frame(20);
    EXPECT_EQ(s->floor, CTestTowerInit::kFloors);
}

TEST_F(BattleReviewTest, AnEnemyHitsTheStatueInItsWayAndTheStatueNeverActs) {
    RemoveEnemies();
    CStatus* s = player->status;
    CUnitBase* statue = Place("Stone", 4);
    CUnitBase* enemy = Place("Zako", 5);
    ASSERT_TRUE(statue && enemy);
    int hp = s->hp;
    // Facing down, her own attacks miss the statue above, so every point it loses comes from the
    // enemy.
    s->direction = 1;
    for (int turn = 0; turn < 3; ++turn) AttackAndWait();
    // Three turns with a blow of 1 each leave it at 7, while her own HP stays untouched behind it.
    EXPECT_EQ(statue->status->hp, 7);
    EXPECT_TRUE(Logged("石像：ruzは1のダメージを受けた。"));
    EXPECT_EQ(s->hp, hp);
    EXPECT_EQ(enemy->status->direction, 1);
    EXPECT_EQ(enemy->status->floor, 5);
    EXPECT_EQ(statue->status->floor, 4);

    // A destroyed statue leaves; nothing is counted for it.
    int defeated = Gallery().Get(CGallery::kEnemies);
    // 20 is more than the 7 HP left, so this blow destroys it. The freeze is cleared next, so that
    // a single frame is enough for it to leave.
    statue->TakeDamage(20, kNoElement, enemy->status);
    MainTaskList().freezeFrames = 0;
    Frame();
    EXPECT_EQ(UnitAt(4), nullptr);
    EXPECT_TRUE(Logged("石像：ruzは倒れた。"));
    EXPECT_EQ(Gallery().Get(CGallery::kEnemies), defeated);
}
