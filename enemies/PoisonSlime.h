// CPoisonSlime: ソピノ: sometimes spits poison at what stands in front.
#pragma once

#include "enemies/Enemy.h"

class CPoisonSlime : public CEnemy {
public:
    void Init() override;
};
