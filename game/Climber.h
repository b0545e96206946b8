// A headless climb of the main tower for balance runs and soak tests: the
// real game on the NullKit, played by a simple player through the mouse.
//
// The player's policy, each time her turn comes (the first that applies):
//   1. Hit points at half or below: cast the strongest healing magic held
//      (超増強 when she holds no other).
//   2. An enemy next to her (or a statue in front): strike it, the enemy
//      with fewer hit points first when there is one on each side (but
//      the one her blow can hurt before one it cannot; turning,
//      a right click, costs no turn). When her blow would not fell it and
//      would do less than a magic, cast the cheapest magic that fells it,
//      else the strongest that hits it (sleep, seal and mischief only on
//      a foe that takes more than two blows). Her blow's damage counts the
//      element rule, and a drain of her element takes none: when her blow
//      would do nothing and no magic hurts it, she casts a magic of another
//      element (a heal will do), as casting gives her its element.
//   3. Nobody next to her: cast a magic that raises her for good (増強,
//      鋼の拳, 超増強), before any other.
//   4. Cast the strongest damaging magic that would hit an enemy as she
//      faces, else as she would face after turning round (sleep, seal and
//      mischief wait for a foe next to her).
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

class CPlanner;

struct ClimbResult {
    int floor = 0;  // where she fell or stood at the end
    bool cleared = false;
    bool stuck = false;           // the frame budget ran out
    bool fell = false;            // she was felled
    bool stopped = false;         // she reached the stop floor
    bool suspended = false;       // she reached the suspend floor and the game ended suspending the climb
    bool suspendRefused = false;  // the suspend could not be saved and the climb went on
    long frames = 0;
    int turns = 0;
    std::string killer;  // the display name that dealt the last blow
};

// The automatic player: called before every frame, it decides from the
// state the last frame left and holds the mouse for the next one.
class ClimbDriver {
public:
    explicit ClimbDriver(long frameBudget = 400000, int stopAtFloor = 0)
        : frameBudget(frameBudget), stopAtFloor(stopAtFloor) {}
    // Once she stands on this floor (0: never) at her turn, the pause bar's
    // 中断する and its OK are clicked: the climb is suspended and the game ends.
    int suspendAtFloor = 0;
    // False once the climb has ended (defeat, clear, stop floor or budget).
    bool OnFrame();
    // Called once the frame loop has ended: the climb counts as suspended
    // only when the game took the suspend's OK and ended for it, not when a
    // signal or the window's close came first.
    void Ended();
    MouseState hand;
    ClimbResult result;
    // When set, every battle message and, at each of her turns, her state
    // and the units near her are written here.
    FILE* trace = nullptr;
    // A measuring aid, 0 for a normal climb: once the set-up has placed her,
    // she gets this many maximum and current hit points, and again whenever
    // a level-up's cap brings her maximum below it, so a climb reaches the
    // top and its full length can be timed.
    int startHp = 0;
    // When set, the stronger player decides her turns instead of the simple one.
    CPlanner* planner = nullptr;
    // Queues a click (left, or right) at a point of the window.
    void Click(int x, int y, bool right = false);

private:
    void Act();
    void Trace();
    std::deque<MouseState> pending;
    std::vector<std::string> seenLines;
    long frameBudget;
    int stopAtFloor;
    bool suspending = false;
    long suspendAsked = 0;  // the frame the suspend's clicks were queued
};

// Starts a new climb of the main tower in place of the title (the main task
// list has started), seeded, with the driver's hand on the mouse; resume:
// the suspended climb instead, when there is one, as the title's button does.
void StartDrivenClimb(ClimbDriver& driver, uint32_t seed, bool resume = false);

// Plays one climb from a fresh game state through the whole frame loop on
// the current kit (headless on the NullKit).
// startHp: see ClimbDriver::startHp. strong: the stronger player (game/Planner.h) plays.
// speed: the battle speed setting, 1, 2 or 4.
ClimbResult RunClimb(uint32_t seed, long frameBudget = 400000, int stopAtFloor = 0, FILE* trace = nullptr,
                     int startHp = 0, bool strong = false, int speed = 1);

// Resident memory of this process in KiB (from /proc/self/statm).
long ResidentKiB();
