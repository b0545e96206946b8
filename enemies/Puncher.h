// CPuncher: ハラパン: sometimes a knock-back punch, tried before its attack.
#pragma once

#include "enemies/Enemy.h"

class CPuncher : public CEnemy {
public:
    void Init() override;
};
