// CFireEvil: 炎魔, frail but with a crushing blow: attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CFireEvil : public CEnemy {
public:
    void Init() override;
};
