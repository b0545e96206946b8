// CTornado: トルネ: sometimes blows away the nearest unit ahead, from any distance.
#pragma once

#include "enemies/Enemy.h"

class CTornado : public CEnemy {
public:
    void Init() override;
};
