// Seeded random play on the test tower through the real frame loop: random
// line-ups of every enemy kind, random pools, random clicks, walks, turns and
// pointing, with the battle's invariants checked after every frame.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Fixture.h"
#include "battle/BattleHooks.h"
#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitDead.h"
#include "battle/UnitRegistry.h"
#include "enemies/Enemy.h"
#include "game/TestTower.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"

namespace {

// The 36 names are covered exactly by the default run: nine seeds with four kinds each. A 37th
// name would make 36 smaller than 37, and RandomPlayKeepsTheBattleWhole would then skip its
// coverage check until its default number of seeds goes up to ten.
const std::vector<std::string> kEnemyKinds = {
    "Stone",           "FloorKeeper",   "SuperKeeper",    "LastKeeper",    "Zako",          "ToughGuy",
    "Zakest",          "Drain",         "Nomal",          "Tornado",       "SuperDrain",    "Shinobi",
    "Trans",           "Weeker",        "SealEnemy",      "ElementKiller", "Puncher",       "Changer",
    "FireFairy",       "FireEvil",      "FireGod",        "Meteor",        "WaterFairy",    "PoisonSlime",
    "WaterArmy",       "WaterShinobi",  "LeafFairy",      "Karegi",        "LeafDrain",     "Pixie",
    "Beginner_Karegi", "Beginner_Leaf", "Beginner_Water", "Beginner_Fire", "Beginner_Army", "MagicKiller",
};

const std::vector<std::string> kMagics = {
    "Move",      "ElementTrans", "PositionChange", "LifeUp",     "Blow",           "SetStone",
    "Sealed",    "ElementPurge", "Punch",          "Fire",       "FireBall",       "SuperFire",
    "HyperFire", "FireWall",     "Water",          "WaterGun",   "WaterSprinkler", "SuperWater",
    "Sleep",     "HyperWater",   "Leaf",           "LeafSword",  "LeafScatter",    "SuperLeaf",
    "HyperLeaf", "LeafPoison",   "Trick",          "RareLifeUp", "Lightning",      "PowerUp",
};

// The click falls at x = 212 on the bar. The plays that hold or turn outside the bar keep y at 80
// or more, well below kBarY.
constexpr int kAttackX = 180 + 8 + 24;
constexpr int kBarY = 30;
// Slots are 50 pixels apart: slot 0 is clicked at x = 266 and slot 9 at x = 716.
int SlotX(int i) { return 180 + 62 + 50 * i + 24; }

// What one run did, for the report of a failure and the coverage checks.
struct MonkeyRun {
    std::string failure;  // empty when every invariant held
    int frames = 0;
    bool fell = false;
    // Each of these goes up by at most one per frame, see the end of the loop in Play.
    int casts = 0, attacks = 0, deaths = 0;
    // Kinds of the starting line-up and those placed later in the run; the test joins these sets
    // over its seeds.
    std::set<std::string> kinds;
};

}  // namespace

// Play builds a layout, lets Start put it on the tower, then feeds one mouse state per frame and
// asks Broken about the scene after each. Two generators are at work: a local one for the test's
// own choices and the game's, both set from the same seed, so a failing seed can be played again.
class MonkeyTest : public GameTest {
protected:
    // A new kit and save folder, so that a seed plays the same whatever ran before it.
    void Fresh() {
        ResetGameState();
        // The raw pointer is taken before the kit is moved away, because Play sets the mouse
        // through nullKit afterwards.
        auto k = std::make_unique<NullKit>();
        nullKit = k.get();
        SetKit(std::move(k));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        ResetGameState();
    }

    // Starts the test tower with the layout, the game's generator seeded.
    CUnitBase* Start(const TestTowerLayout& layout, uint32_t seed) {
        // Seeding comes before the task list starts, so that whatever start-up draws from the
        // game's generator is fixed by the seed too.
        kit().Random().Seed(seed);
        if (!StartMainTaskList()) return nullptr;
        AddTestTower(layout);
        // The player is looked up only after one frame has run on the new tower. The result is
        // null when the task list does not start or nobody stands on her floor.
        Frame();
        return UnitAt(CTestTowerInit::kPlayerFloor);
    }

    // Every invariant of the battle after a frame; "" when all hold.
    static std::string Broken(const CUnitBase* player) {
        std::ostringstream why;
        CTower* tower = Tower();
        // Returns at once, since the floor check below needs the tower's floorCount.
        if (!tower) return "no tower";
        CTaskList& tasks = MainTaskList();
        if (tasks.freezeFrames < 0) why << "main freeze count " << tasks.freezeFrames << "; ";
        int phase = TurnChecker().turnPhase;
        if (phase < 0 || phase > 4) why << "turn phase " << phase << "; ";
        std::set<int> floors;
        bool playerThere = false;
        for (CUnitBase* u : Units()) {
            const CStatus* s = u->status;
            if (!s) {
                why << "a unit without status; ";
                // The remaining checks all read the status. A player without one is skipped here
                // as well, and so is also reported as having left the tower.
                continue;
            }
            if (u == player) playerThere = true;
            const std::string who = s->kindName + "@" + std::to_string(s->floor);
            // Both ends are allowed: 0 is valid for a unit that is about to fall, and maxHp for an
            // unhurt one.
            if (s->hp < 0 || s->hp > s->maxHp) why << who << " hp " << s->hp << "/" << s->maxHp << "; ";
            for (int c = 0; c < 4; ++c)
                if (s->conditions[static_cast<size_t>(c)] < 0)
                    why << who << " condition " << c << " = " << s->conditions[static_cast<size_t>(c)] << "; ";
            if (s->floor < 1 || s->floor > tower->floorCount) why << who << " off the tower; ";
            // The insert fails when an earlier unit already had this floor, so of two units on
            // floor 9 the second one is named.
            if (!floors.insert(s->floor).second) why << who << " shares its floor; ";
            if (u->actions.freezeFrames < 0) why << who << " freeze count " << u->actions.freezeFrames << "; ";
        }
        if (!playerThere) why << "the player left the tower; ";
        if (CMagicPool* pool = PlayerMagic()) {
            // A full pool is fine, for instance 8 of 8; 9 of 8 is not, nor is a capacity above
            // kMaxSlots however few magics it holds.
            if (pool->Count() > pool->capacity || pool->capacity > CMagicPool::kMaxSlots)
                why << "pool " << pool->Count() << "/" << pool->capacity << "; ";
        } else {
            why << "no pool; ";
        }
        return why.str();
    }

    static std::string RandomKind(std::mt19937& rng) {
        // The distribution includes its upper bound, hence size() - 1.
        return kEnemyKinds[std::uniform_int_distribution<size_t>(0, kEnemyKinds.size() - 1)(rng)];
    }
    static std::string RandomMagic(std::mt19937& rng) {
        return kMagics[std::uniform_int_distribution<size_t>(0, kMagics.size() - 1)(rng)];
    }
    // A free floor other than the player's, or 0.
    static int FreeFloor(std::mt19937& rng) {
        // The tries are random and limited, so on a crowded tower 0 can come back although a floor
        // is free. Callers must treat 0 as no floor.
        for (int tries = 0; tries < 50; ++tries) {
            int f = std::uniform_int_distribution<int>(1, CTestTowerInit::kFloors)(rng);
            if (!UnitAt(f)) return f;
        }
        return 0;
    }

    // A random line-up: the kinds first sets (so every kind comes round over
    // the seeds), random kinds after them, random magics, random hit points.
    static TestTowerLayout RandomLayout(std::mt19937& rng, const std::vector<std::string>& first) {
        TestTowerLayout layout;
        std::vector<int> floors;
        // Each enemy takes the next entry of this shuffled list, so no two share a floor and none
        // starts on the player's.
        for (int f = 1; f <= CTestTowerInit::kFloors; ++f)
            if (f != CTestTowerInit::kPlayerFloor) floors.push_back(f);
        std::shuffle(floors.begin(), floors.end(), rng);
        // At least all of the kinds in first are placed, so first must not hold more than 16
        // names, and the tower needs at least 16 floors besides the player's.
        int count = std::uniform_int_distribution<int>(static_cast<int>(first.size()), 16)(rng);
        for (int i = 0; i < count; ++i)
            layout.enemies.emplace_back(
                i < static_cast<int>(first.size()) ? first[static_cast<size_t>(i)] : RandomKind(rng),
                floors[static_cast<size_t>(i)]);
        // One to ten magics, drawn independently, so the same one can come up twice.
        int magics = std::uniform_int_distribution<int>(1, 10)(rng);
        for (int i = 0; i < magics; ++i) layout.magics.push_back(RandomMagic(rng));
        layout.playerHp = std::uniform_int_distribution<int>(1, 100)(rng);
        return layout;
    }

    // Random play for up to `frames` frames; stops at the first broken
    // invariant, a hang (no turn of the player's for 3000 frames) or her fall.
    MonkeyRun Play(uint32_t seed, int frames, const std::vector<std::string>& firstKinds) {
        MonkeyRun run;
        // The product wraps around at 32 bits, which is well defined for unsigned numbers. Seed 1
        // gives 2654435762, so neighbouring seeds start this generator far apart.
        std::mt19937 rng(seed * 2654435761u + 1);
        TestTowerLayout layout = RandomLayout(rng, firstKinds);
        // Noted before the play starts, so the kinds count as seen even if the run ends early.
        for (const auto& e : layout.enemies) run.kinds.insert(e.first);
        CUnitBase* player = Start(layout, seed);
        if (!player) {
            run.failure = "no player on the test tower";
            return run;
        }
        // The fall hands the killer on (the game over names it): it must still be there.
        std::string killerName;
        // The hook only notes the fall. The loop stops later in the same pass, after the
        // invariants of that frame were checked.
        BattleHook().playerFallen = [&](CUnitBase*, CStatus* killer, int) {
            run.fell = true;
            if (killer) killerName = killer->kindName + "@" + std::to_string(killer->floor);
        };
        // Adds up the frames in which she has no hit points; it is not set back during a run.
        int sinceFall = 0;
        // A number from 0 to n - 1; n must be at least 1.
        auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        // A new action is rolled only once this is empty, so a press and its release reach the
        // game in separate, successive frames. Every case below must leave at least one entry,
        // because the front is read right after the switch.
        std::vector<MouseState> queue;  // pending input, one entry per frame
        int sinceTurn = 0;
        for (run.frames = 0; run.frames < frames; ++run.frames) {
            if (queue.empty()) {
                int x = 0, y = 0;
                switch (roll(10)) {
                case 0:  // a click on the attack button
                    // Pointing, pressing and letting go take a frame each, so the game sees the
                    // button change both ways over the same spot.
                    queue = {{kAttackX, kBarY, false, false},
                             {kAttackX, kBarY, true, false},
                             {kAttackX, kBarY, false, false}};
                    break;
                case 1:
                case 2: {  // a left or right click on a magic slot
                    // One slot click in four uses the right button.
                    bool right = roll(4) == 0;
                    x = SlotX(roll(10));
                    queue = {{x, kBarY, false, false}, {x, kBarY, !right, right}, {x, kBarY, false, false}};
                    break;
                }
                case 3:
                case 4: {  // holding the left button outside the bar
                    x = roll(800);
                    y = 80 + roll(520);
                    // Held for 1 to 40 frames at one point; the entry added after it lets go, so
                    // the button does not stay down into the next action.
                    queue.assign(static_cast<size_t>(1 + roll(40)), MouseState{x, y, true, false});
                    queue.push_back({x, y, false, false});
                    break;
                }
                case 5:  // a right click to turn
                    x = roll(800);
                    y = 80 + roll(520);
                    queue = {{x, y, false, true}, {x, y, false, false}};
                    break;
                case 6: {  // pointing at a unit
                    // Cannot be empty: the player's presence was confirmed after the previous
                    // frame, or by Start before the first. That keeps roll's argument at 1 or
                    // more.
                    auto units = Units();
                    const CStatus* s = units[static_cast<size_t>(roll(static_cast<int>(units.size())))]->status;
                    // The middle of the sprite is worked out once, so the pointer stays put for
                    // these 1 to 20 frames even if the unit moves on.
                    queue.assign(
                        static_cast<size_t>(1 + roll(20)),
                        MouseState{s->screenX + s->spriteWidth / 2, s->screenY + s->spriteHeight / 2, false, false});
                    break;
                }
                case 7:  // a release, waiting
                    queue.assign(static_cast<size_t>(1 + roll(60)), MouseState{roll(800), roll(600), false, false});
                    break;
                case 8:  // noise: anywhere, any buttons, one frame
                    // x runs from -10 to 809 and y from -10 to 609, so some positions lie outside
                    // the 800 by 600 area, and both buttons may be down together.
                    queue = {{roll(820) - 10, roll(620) - 10, roll(2) == 0, roll(2) == 0}};
                    break;
                default: {  // the scene changes: hit points, magics, new enemies
                    // Refills half of the time, and whenever she is at 1 to 3, to keep runs long.
                    // At 0 nothing is refilled, so a fall under way is not undone.
                    if ((roll(2) == 0 || player->status->hp < 4) && player->status->hp > 0)
                        player->status->hp = player->status->maxHp;
                    // No check for a free slot here: a full pool is offered a magic as well, and
                    // the next check verifies that the count still fits the capacity.
                    if (CMagicPool* pool = PlayerMagic(); pool && roll(2) == 0) {
                        std::string name = RandomMagic(rng);
                        pool->Add(CreateMagic(name, player->status), name);
                    }
                    if (roll(3) == 0) {  // a condition on anyone
                        auto units = Units();
                        // One of the four conditions, with a value from 0 to 5.
                        units[static_cast<size_t>(roll(static_cast<int>(units.size())))]->SetCondition(roll(4),
                                                                                                       roll(6));
                    }
                    // New enemies come only while fewer than 12 units are there. Half of the time
                    // the floor next to the player is picked, to bring about close fights. The
                    // test on f drops neighbours off the tower, taken floors and the 0 from
                    // FreeFloor: with the player on floor 1, the floor below is 0 and nothing is
                    // placed.
                    if (UnitCount() < 12)
                        if (int f = roll(2) == 0 ? player->status->floor + (roll(2) == 0 ? 1 : -1) : FreeFloor(rng);
                            f >= 1 && f <= CTestTowerInit::kFloors && !UnitAt(f)) {
                            std::string kind = RandomKind(rng);
                            // A kind counts as seen only if the unit was really placed.
                            if (PlaceUnit(CreateEnemy(kind), f, kind)) run.kinds.insert(kind);
                        }
                    // One plain frame without buttons, so that the changed scene is run and
                    // checked before the next action.
                    queue = {{roll(800), 80 + roll(520), false, false}};
                    break;
                }
                }
            }
            nullKit->mouse = queue.front();
            queue.erase(queue.begin());
            // Looked up before the frame, so that a task is counted when it appears and not again
            // in each frame it lasts.
            const bool casting = MainTaskList().FindTask("magic"), attacking = MainTaskList().FindTask("attack");
            // Taken after the scene changes above, so a newly placed enemy does not hide a loss
            // during the frame.
            const size_t before = UnitCount();
            Frame();
            run.casts += !casting && MainTaskList().FindTask("magic");
            run.attacks += !attacking && MainTaskList().FindTask("attack");
            // Counts frames in which the number of units went down, not single units: two lost in
            // one frame add 1.
            run.deaths += UnitCount() < before;
            // Checked before the fall is looked at, so in the frame of her fall the player must
            // still be among the units.
            if (std::string why = Broken(player); !why.empty()) {
                run.failure = "frame " + std::to_string(run.frames) + ": " + why;
                return run;
            }
            const CTaskList& tasks = MainTaskList();
            // Her turn means phase 0 with the main list not frozen. Any such frame starts the
            // count over, so only more than 3000 frames in a row without one fail.
            if (TurnChecker().turnPhase == 0 && tasks.freezeFrames == 0)
                sinceTurn = 0;
            else if (++sinceTurn > 3000) {
                run.failure = "frame " + std::to_string(run.frames) + ": the player's turn never came back";
                return run;
            }
            // Leaves before her status is read again below.
            if (run.fell) break;
            // The 61st frame at 0 hit points without a call of the hook is the failure.
            if (player->status->hp == 0 && ++sinceFall > 60) {
                run.failure = "frame " + std::to_string(run.frames) + ": she has no hit points and never fell";
                return run;
            }
        }
        return run;
    }

    // Kinds handed to the first seeds so that every kind appears.
    static std::vector<std::string> KindsForSeed(uint32_t seed, uint32_t perSeed) {
        std::vector<std::string> kinds;
        // Consecutive seeds take neighbouring blocks of the list. With four per seed, 0 gives
        // entries 0 to 3, 8 gives 32 to 35, and 9 wraps round to 0 to 3 again.
        for (uint32_t j = 0; j < perSeed; ++j) kinds.push_back(kEnemyKinds[(seed * perSeed + j) % kEnemyKinds.size()]);
        return kinds;
    }
};

TEST_F(MonkeyTest, EveryKindAndMagicIsMade) {
    for (const auto& kind : kEnemyKinds) {
        // These enemies are never placed on the tower, so the test deletes them itself. After a
        // failed expectation the pointer is null, and deleting null does nothing.
        CEnemy* e = CreateEnemy(kind);
        EXPECT_NE(e, nullptr) << kind;
        delete e;
    }
    for (const auto& name : kMagics) {
        // Made without an owner's status, so a magic's creation must cope with null.
        CMagic* m = CreateMagic(name, nullptr);
        EXPECT_NE(m, nullptr) << name;
        delete m;
    }
}

// Seeds, frames per seed: HIRYO_MONKEY_SEEDS and HIRYO_MONKEY_FRAMES widen the hunt.
TEST_F(MonkeyTest, RandomPlayKeepsTheBattleWhole) {
    const char* seedsText = std::getenv("HIRYO_MONKEY_SEEDS");
    const char* framesText = std::getenv("HIRYO_MONKEY_FRAMES");
    const uint32_t seeds = seedsText ? static_cast<uint32_t>(std::atoi(seedsText)) : 9;
    const int frames = framesText ? std::atoi(framesText) : 2500;
    const uint32_t perSeed = 4;
    std::set<std::string> seen;
    // Together with a seed count of 1 this replays a single run: first seed 7 plays only seed 7,
    // with list entries 24 to 27 in its line-up.
    const char* firstText = std::getenv("HIRYO_MONKEY_FIRST");
    const uint32_t firstSeed = firstText ? static_cast<uint32_t>(std::atoi(firstText)) : 1;
    for (uint32_t seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        // Puts the seed into any failure message below, which is what is needed to play that run
        // again.
        SCOPED_TRACE("seed " + std::to_string(seed));
        Fresh();
        // Seeds count from 1 but the blocks of kinds from 0, hence the subtraction.
        MonkeyRun run = Play(seed, frames, KindsForSeed(seed - 1, perSeed));
        // An expectation rather than an assertion, so the remaining seeds still run after a
        // failure.
        EXPECT_EQ(run.failure, "");
        if (seedsText)
            std::printf("seed %u: %d frames, %d casts, %d attacks, %d deaths%s%s\n", seed, run.frames, run.casts,
                        run.attacks, run.deaths, run.fell ? ", she fell" : "",
                        run.failure.empty() ? "" : (" -- " + run.failure).c_str());
        seen.insert(run.kinds.begin(), run.kinds.end());
    }
    // Only asked when the seeds can hand out the whole list: nine seeds give 36 of 36, while eight
    // give 32 and a missing kind would prove nothing.
    if (seeds * perSeed >= kEnemyKinds.size()) {
        EXPECT_EQ(seen.size(), kEnemyKinds.size()) << "not every enemy kind came to the tower";
    }
}

// The checker itself: each kind of damage to the scene is caught, and the
// untouched scene passes.
TEST_F(MonkeyTest, InvariantCheckCatchesEveryBreak) {
    TestTowerLayout layout;
    // The second enemy gives the case of two on one floor a taken floor, 9, to move onto; the two
    // magics let a capacity of 1 be too small.
    layout.enemies = {{"Zako", 5}, {"Stone", 9}};
    layout.magics = {"Fire", "Leaf"};
    CUnitBase* player = Start(layout, 1);
    ASSERT_NE(player, nullptr);
    CUnitBase* zako = UnitAt(5);
    ASSERT_NE(zako, nullptr);
    // The scene must pass untouched, or a later complaint could not be put down to the damage done
    // by a case.
    ASSERT_EQ(Broken(player), "");
    CStatus* s = zako->status;
    // Each case breaks one value and then puts back a valid one. No frame runs in between, so the
    // game itself never works on a spoiled scene.
    const struct {
        const char* what;
        std::function<void()> spoil, mend;
    } cases[] = {
        {"hp below 0", [&] { s->hp = -1; }, [&] { s->hp = s->maxHp; }},
        {"hp above max", [&] { s->hp = s->maxHp + 1; }, [&] { s->hp = s->maxHp; }},
        {"condition below 0", [&] { s->conditions[kSeal] = -1; }, [&] { s->conditions[kSeal] = 0; }},
        {"floor 0", [&] { s->floor = 0; }, [&] { s->floor = 5; }},
        {"floor past the top", [&] { s->floor = CTestTowerInit::kFloors + 1; }, [&] { s->floor = 5; }},
        {"two on one floor", [&] { s->floor = 9; }, [&] { s->floor = 5; }},
        {"unit freeze below 0", [&] { zako->actions.freezeFrames = -1; }, [&] { zako->actions.freezeFrames = 0; }},
        {"main freeze below 0", [&] { MainTaskList().freezeFrames = -1; }, [&] { MainTaskList().freezeFrames = 0; }},
        {"turn phase 5", [&] { TurnChecker().turnPhase = 5; }, [&] { TurnChecker().turnPhase = 0; }},
        {"pool over capacity", [&] { PlayerMagic()->capacity = 1; }, [&] { PlayerMagic()->capacity = 8; }},
        {"capacity over 10", [&] { PlayerMagic()->capacity = 11; }, [&] { PlayerMagic()->capacity = 8; }},
    };
    for (const auto& c : cases) {
        c.spoil();
        EXPECT_NE(Broken(player), "") << c.what;
        c.mend();
        // Shows that the mending worked, so the next case starts from a whole scene and is caught
        // for its own damage.
        EXPECT_EQ(Broken(player), "") << c.what;
    }
}
