// CBeginnerTowerInit: the set-up of beginner tower n from its stage file.
#pragma once

#include <array>
#include <string>

#include "kernel/GameObject.h"

class CBeginnerTowerInit : public CGameObject {
public:
    static constexpr int kLastStage = 50;  // towers above it have no files
    static constexpr int kMaxFloors = 1000;
    static constexpr int kMaxHp = 100;  // the cap of her maximum hit points everywhere
    static constexpr int kMaxPower = 100;

    explicit CBeginnerTowerInit(int stage) : stage(stage) {}
    void Init() override;
    void Update() override;
    int stage;

private:
    void LoadStage();
};

// The files of beginner tower n, in its folder by tens ("1-10", "11-20", ...);
// empty for numbers outside 1..50.
std::string BeginnerStagePath(int n);
std::string BeginnerSignPath(int n);

// atoi of a text: optional blanks and sign, then leading digits; anything
// else gives 0. Held to the int range instead of overflowing.
int ParseLeadingInt(const std::string& text);

// The values of a stage's number line: at most 10 cells split at ",",
// missing ones 0.
std::array<int, 10> ParseStageNumbers(const std::string& line);
