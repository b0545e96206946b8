// CToughGuy: カタブツ, hard and heavy-handed: attacks and walks.
#pragma once

#include "enemies/Enemy.h"

class CToughGuy : public CEnemy {
public:
    void Init() override;
};
