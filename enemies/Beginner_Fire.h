// CBeginner_Fire: ハリボテ：エリフ, a training dummy that never acts.
#pragma once

#include "enemies/Enemy.h"

class CBeginner_Fire : public CEnemy {
public:
    void Init() override;
};
