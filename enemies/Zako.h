// CZako: ザロン, a baby dragon in its mother's scarf; attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CZako : public CEnemy {
public:
    void Init() override;
};
