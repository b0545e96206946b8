// A headless climb of the main tower for balance runs and soak tests: the
// real game on the NullKit, played by a simple player through the mouse.
//
// The player's policy, each time her turn comes:
//   1. An enemy on the next floor ahead: attack it. Only one behind: turn
//      (a right click costs no turn) and attack it.
//   2. Hit points at half or below: cast the strongest healing magic held.
//   3. Cast the strongest attack magic that would hit an enemy as she faces,
//      else as she would face after turning round.
//   4. No enemy within two floors: cast a magic that raises her for good
//      (増強, 鋼の拳, 超増強).
//   5. A full pool: forget the weakest magic, so the next fallen enemy can
//      teach one.
//   6. Otherwise face up and walk.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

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

private:
    void Click(int x, int y, bool right = false);
    void Act();
    std::deque<MouseState> pending;
    long frameBudget;
    int stopAtFloor;
};

// Starts a new climb of the main tower in place of the title (the main task
// list has started), seeded, with the driver's hand on the mouse.
void StartDrivenClimb(ClimbDriver& driver, uint32_t seed);

// Plays one climb from a fresh game state through the whole frame loop on
// the current kit (headless on the NullKit).
ClimbResult RunClimb(uint32_t seed, long frameBudget = 400000, int stopAtFloor = 0);

// Resident memory of this process in KiB (from /proc/self/statm).
long ResidentKiB();
