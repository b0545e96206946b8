// CStatus: everything the battle rules read and change about one unit:
// hit points, power, floor and facing, element, condition counters, the
// turn flags and the placement the drawing writes back.
#pragma once

#include <array>
#include <string>

#include "kernel/GameObject.h"

enum Element : int { kNoElement = 0, kFire = 1, kLeaf = 2, kWater = 3 };
enum Condition : int { kPoison = 0, kSleep = 1, kSeal = 2, kWeak = 3 };
enum Affinity : int { kUnrelated = 0, kResisted = 1, kNeutral = 2, kWeakTo = 3 };

// "無", "火", "草", "水" by element code; "" outside 0..3.
const char* ElementName(int element);
// "毒", "睡眠", "封印", "弱体" by condition code.
const char* ConditionName(int condition);

class CStatus : public CGameObject {
public:
    CStatus() = default;
    CStatus(int maxHp, int power, int actPhase, int element)
        : hp(maxHp), maxHp(maxHp), power(power), actPhase(actPhase), element(element) {}

    std::string kindName;
    int hp = 0;
    int maxHp = 0;
    int power = 0;
    int floor = 0;
    int direction = 0;  // 0 up the tower, 1 down
    int actPhase = 0;   // 0 the player, 1 enemies, 2 inert objects (statues)
    int acted = 0;
    int hidden = 0;
    int element = kNoElement;
    std::array<int, 4> conditions{};
    int screenX = 0, screenY = 0;
    int cellX = 0, cellY = 0;
    int spriteWidth = 0, spriteHeight = 0;
    bool walking = false;
    int walkPhase = 0;
    bool walkBusy = false;
    std::string displayName = "HOGE";
    std::string description = "HOGE,HOGE";

    // The floor in front of the unit.
    int FrontFloor() const { return direction == 0 ? floor + 1 : direction == 1 ? floor - 1 : 0; }
};

class CPlayerStatus : public CStatus {
public:
    using CStatus::CStatus;
};
