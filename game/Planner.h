// CPlanner: the stronger automatic player. It plays through the same mouse
// hand as the simple player and sees only what a player sees: the units on
// the tower (kind, floor, hit points, power, element, conditions), her own
// status and the magics in her pool with their descriptions.
//
// Its plan, in two stages:
//   Gathering: she stays on the lowest floors, where the enemies are weak,
//     and lets them come to her: each one she fells may teach a magic. She
//     casts 増強 and 鋼の拳 as soon as she learns them and keeps the healing
//     magics, until her hit points reach their cap, her power its cap and
//     she holds enough heals (or a turn limit passes). Past the first keeper
//     (whose fall heals her fully) she gathers once more, for heals.
//   Climbing: she walks up, but never onto a floor where an enemy would
//     strike before she does; she waits instead (a blow into the empty air
//     in front of her) and strikes first when it comes next to her.
//
// Each turn she predicts, from the kinds' visible rules, what every enemy
// near her does in its next phase for each place she could stand: a walker
// next to her strikes, one two floors away steps up to her, a keeper stays,
// the ninjas jump three floors, ミズシノ halves her hit points within two
// floors, テオル, カレギ and ネイビー hurt from afar. She then (the first
// that applies):
//   1. Heals when her hit points are low or the coming blows could fell her.
//   2. Strikes an enemy next to her: the one she can fell now, the most
//      dangerous first; with a magic when her blow would not fell it and a
//      magic would, or puts a dangerous one to sleep.
//   3. Casts a magic that raises her for good.
//   4. Takes the water element (a water magic) before a fire god comes near.
//   5. Fells or hurts from afar an enemy that would hurt her first, or a keeper.
//   6. Walks up when no enemy would strike her first there (and she is done
//      gathering), else waits or steps back, whichever the prediction favours,
//      forgetting a useless magic or topping up her hit points while waiting.
#pragma once

#include <cstdio>

class ClimbDriver;

class CPlanner {
public:
    // Decides one turn and queues its clicks on the driver's hand.
    void Act(ClimbDriver& driver);
    // When set, a line per turn: her state and the action chosen.
    FILE* trace = nullptr;
    // Turns played; gathering ends at the latest after gatherTurns.
    int turns = 0;
    int gatherTurns = 2500;
    // Turns spent at most on the second gathering, past the first keeper (0: none).
    int secondGatherTurns = 0;
    int stage = 0;  // 0 gathering low, 1 climbing, 2 gathering past the first keeper, 3 climbing
    int stageStart = 0;
    bool gathering = true;
    int waits = 0;  // turns waited in a row while climbing
};
