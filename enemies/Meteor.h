// CMeteor: テオル: a fire ball at exactly three floors, else attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CMeteor : public CEnemy {
public:
    void Init() override;
};
