// CTrans: ラマック, of a random element: after a failed attack it may spread its element.
#pragma once

#include "enemies/Enemy.h"

class CTrans : public CEnemy {
public:
    void Init() override;
};
