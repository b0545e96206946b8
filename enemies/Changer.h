// CChanger: チャジィ: sometimes swaps places, tried before its attack.
#pragma once

#include "enemies/Enemy.h"

class CChanger : public CEnemy {
public:
    void Init() override;
};
