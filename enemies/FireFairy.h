// CFireFairy: エリフ, a fire sprite: attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CFireFairy : public CEnemy {
public:
    void Init() override;
};
