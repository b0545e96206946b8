// CMagicKiller: マキラ: strikes an adjacent player with its magic killer, else attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CMagicKiller : public CEnemy {
public:
    void Init() override;
};
