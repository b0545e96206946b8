// CWaterShinobi: ミズシノ: no plain attack or walk; a half slash, else a warp.
#pragma once

#include "enemies/Enemy.h"

class CWaterShinobi : public CEnemy {
public:
    void Init() override;
};
