// A headless climb of the main tower for balance runs and soak tests: the
// real game on the NullKit, played by a simple player through the mouse.
//
// The player's policy, each time her turn comes (the first that applies):
//   1. Hit points at half or below: cast the strongest healing magic held
//      (超増強 when she holds no other).
//   2. An enemy next to her (or a statue in front): strike it, the enemy
//      with fewer hit points first when there is one on each side (turning,
//      a right click, costs no turn). When her blow would not fell it and
//      would do less than a magic, cast the cheapest magic that fells it,
//      else the strongest that hits it. Her blow's damage counts the
//      element rule, and a drain of her element takes none.
//   3. Nobody next to her: cast a magic that raises her for good (増強,
//      鋼の拳, 超増強), before any other.
//   4. Cast the strongest attack magic (one that deals damage, or sleep,
//      seal or mischief) that would hit an enemy as she faces, else as she
//      would face after turning round.
//   5. A full pool: forget the weakest magic (the ones she never casts
//      first), so the next fallen enemy can teach one.
//   6. Otherwise face up and walk.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/Kit.h"

struct ClimbResult {
    int floor = 0;        // where she fell or stood at the end
    bool cleared = false;
    bool stuck = false;   // the frame budget ran out
    long frames = 0;
    int turns = 0;
    std::string killer;   // the display name that dealt the last blow
};

// The automatic player: called before every frame, it decides from the
// state the last frame left and holds the mouse for the next one.
class ClimbDriver {
public:
    explicit ClimbDriver(long frameBudget = 400000, int stopAtFloor = 0)
        : frameBudget(frameBudget), stopAtFloor(stopAtFloor) {}
    // False once the climb has ended (defeat, clear, stop floor or budget).
    bool OnFrame();
    MouseState hand;
    ClimbResult result;
    // When set, every battle message and, at each of her turns, her state
    // and the units near her are written here.
    FILE* trace = nullptr;

private:
    void Click(int x, int y, bool right = false);
    void Act();
    void Trace();
    std::deque<MouseState> pending;
    std::vector<std::string> seenLines;
    long frameBudget;
    int stopAtFloor;
};

// Starts a new climb of the main tower in place of the title (the main task
// list has started), seeded, with the driver's hand on the mouse.
void StartDrivenClimb(ClimbDriver& driver, uint32_t seed);

// Plays one climb from a fresh game state through the whole frame loop on
// the current kit (headless on the NullKit).
ClimbResult RunClimb(uint32_t seed, long frameBudget = 400000, int stopAtFloor = 0, FILE* trace = nullptr);

// Resident memory of this process in KiB (from /proc/self/statm).
long ResidentKiB();
