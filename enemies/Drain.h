// CDrain: 吸魔, of a random element, untouched by blows of its own element;
// attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CDrain : public CEnemy {
public:
    void Init() override;
    int ApplyElement(int& amount, int element) override;
};
