// CWeeker: ジャクマ, which turns weak to whatever element last hit it;
// attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CWeeker : public CEnemy {
public:
    void Init() override;
    int ApplyElement(int& amount, int element) override;
};
