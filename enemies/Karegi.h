// CKaregi: カレギ: attacks when it can, else often shakes leaves, else walks.
#pragma once

#include "enemies/Enemy.h"

class CKaregi : public CEnemy {
public:
    void Init() override;
};
