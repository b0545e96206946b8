// CBeginner_Karegi: ハリボテ：カレギ, a training dummy: falling leaves in range, else attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CBeginner_Karegi : public CEnemy {
public:
    void Init() override;
};
