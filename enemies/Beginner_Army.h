// CBeginner_Army: ハリボテ：ネイビー, a training dummy: shoots whenever the player is in range, never walks.
#pragma once

#include "enemies/Enemy.h"

class CBeginner_Army : public CEnemy {
public:
    void Init() override;
};
