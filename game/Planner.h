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
//     her pool is nearly all heals (or a turn limit passes).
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
//   0. Stops ミズシノ within five floors (a magic that fells it, 魔封じ or
//      sleep), or steps back from it when it is two or three floors away, so
//      that its jump brings it next to her without a cut.
//   1. Heals when her hit points are low or the coming blows could fell her
//      (not next to a lower keeper whose fall, a level-up, heals her anyway).
//   2. Strikes an enemy next to her: the one she can fell now, the most
//      dangerous first; with a magic when her blow would not fell it and a
//      magic would (always so with a full pool, which would drop the next
//      magic taught); puts a heavy hitter to sleep or blows it away; casts a
//      magic of another element before a drain of her own; at the last
//      keeper, first sets a statue behind her when something comes from below.
//   3. Casts a magic that raises her for good.
//   4. Takes the element that fells the next foe at one blow before it comes
//      (water against a fire god), with a magic of that element.
//   5. Fells from afar an enemy that would hurt her first, poisons or hurts
//      a keeper from afar, casts 雷撃 when it clears the floors around her.
//   6. Forgets a useless magic when her pool is full, so a new one can come.
//   7. Walks up when no enemy would strike her first there (and she is done
//      gathering; before a keeper only with enough hit points, and below
//      the last one only once her hit points and heals outlast its blows,
//      or after a few hundred turns of waiting), else waits
//      or steps back, whichever the prediction favours, topping up her hit
//      points or making room in her pool while waiting.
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
    bool gathering = true;
    int waits = 0;  // turns waited in a row while climbing
    int siege = 0;  // turns waited below the last keeper
};
