// CWaterArmy: ネイビー: its water gun comes last in the list but is tried first.
#pragma once

#include "enemies/Enemy.h"

class CWaterArmy : public CEnemy {
public:
    void Init() override;
};
