// CSuperDrain: ギタイマ, of a random element, untouched by blows of its own
// element and taking on the element of every other blow; attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CSuperDrain : public CEnemy {
public:
    void Init() override;
    int ApplyElement(int& amount, int element) override;
};
