// CLeafDrain: バンシー: a wail that lowers the maximum hit points, else attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CLeafDrain : public CEnemy {
public:
    void Init() override;
};
