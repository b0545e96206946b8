// CWaterFairy: レタ, a water sprite: attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CWaterFairy : public CEnemy {
public:
    void Init() override;
};
