// CNomal: ノマル, a plain walker: attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CNomal : public CEnemy {
public:
    void Init() override;
};
