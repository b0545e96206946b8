// CPixie: ピクシー: sometimes weakens what stands in front, else attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CPixie : public CEnemy {
public:
    void Init() override;
};
