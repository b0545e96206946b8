// CSealEnemy: フーマ: sometimes seals the magic of what is ahead, tried before its attack.
#pragma once

#include "enemies/Enemy.h"

class CSealEnemy : public CEnemy {
public:
    void Init() override;
};
