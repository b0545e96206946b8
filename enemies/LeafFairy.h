// CLeafFairy: フェール, a leaf sprite: attacks and walks. One in a hundred
// wears red.
#pragma once

#include "enemies/Enemy.h"

class CLeafFairy : public CEnemy {
public:
    void Init() override;
};
