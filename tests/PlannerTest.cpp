// The stronger automatic player: whole seeded climbs through the real frame
// loop and input path, against the simple player on the same seeds.
#include "Fixture.h"
#include "game/Climber.h"

namespace {

class PlannerTest : public GameTest {};

// A climb by the stronger player replays exactly from its seed, and every
// turn it takes is one the game accepts (a refused click would leave her
// turn open and run the frame budget out).
TEST_F(PlannerTest, StrongClimbReplaysExactly) {
    ClimbResult a = RunClimb(3, 400000, 0, nullptr, 0, true);
    ClimbResult b = RunClimb(3, 400000, 0, nullptr, 0, true);
    EXPECT_FALSE(a.stuck);
    EXPECT_GT(a.turns, 100);
    EXPECT_EQ(a.floor, b.floor);
    EXPECT_EQ(a.cleared, b.cleared);
    EXPECT_EQ(a.turns, b.turns);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.killer, b.killer);
}

// On the same seeds she gets past the first keeper every time and, all
// together, much higher than the simple player (two seeds: a strong climb
// takes minutes under the sanitizers).
TEST_F(PlannerTest, StrongPlayerClimbsHigherThanTheSimpleOne) {
    int simple = 0, strong = 0;
    for (uint32_t seed = 3; seed <= 4; ++seed) {
        ClimbResult weak = RunClimb(seed, 400000);
        ClimbResult good = RunClimb(seed, 400000, 0, nullptr, 0, true);
        EXPECT_FALSE(weak.stuck) << "seed " << seed;
        EXPECT_FALSE(good.stuck) << "seed " << seed;
        EXPECT_GT(good.floor, 30) << "seed " << seed;
        simple += weak.floor;
        strong += good.floor;
    }
    EXPECT_GT(strong, simple + 60);
}

}  // namespace
