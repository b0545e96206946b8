// CBeginner_Leaf: ハリボテ：フェール, a training dummy that never acts.
#pragma once

#include "enemies/Enemy.h"

class CBeginner_Leaf : public CEnemy {
public:
    void Init() override;
};
