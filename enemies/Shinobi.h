// CShinobi: 風忍: attacks when it can, else warps toward the player.
#pragma once

#include "enemies/Enemy.h"

class CShinobi : public CEnemy {
public:
    void Init() override;
};
