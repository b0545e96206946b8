// CBeginner_Water: ハリボテ：レタ, a training dummy that never acts.
#pragma once

#include "enemies/Enemy.h"

class CBeginner_Water : public CEnemy {
public:
    void Init() override;
};
