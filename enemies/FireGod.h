// CFireGod: ホガミ, the fire god: attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CFireGod : public CEnemy {
public:
    void Init() override;
};
