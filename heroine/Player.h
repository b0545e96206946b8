// CPlayer: ruz, the unit the mouse controls: her status, magic pool, sheet,
// drawing, status displays and the action handler in her private list.
#pragma once

#include "battle/UnitBase.h"

class CTower;

class CPlayer : public CUnitBase {
public:
    CPlayer(int maxHp, int power, int magicSlots) : initialMaxHp(maxHp), initialPower(power), magicSlots(magicSlots) {}
    void Init() override;
    void Update() override;
    void Finalize() override;
    // The unit record, then the pool's record into the magic block.
    void WriteSaveRecord(std::vector<unsigned char>& out) override;

    int initialMaxHp;
    int initialPower;
    int magicSlots;
    CTower* tower = nullptr;
    // The pool's record as last written by WriteSaveRecord (the suspend data's magic block).
    std::vector<unsigned char> magicRecord;
};
