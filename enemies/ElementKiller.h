// CElementKiller: エキラ: strikes an adjacent player with its element killer, else attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CElementKiller : public CEnemy {
public:
    void Init() override;
};
