// CZakest: ノーマ, the plainest blob of the tower; attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CZakest : public CEnemy {
public:
    void Init() override;
};
