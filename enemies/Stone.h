// CStone: 石像：ruz, the statue of ruz that "写し身の石像" sets down. An inert
// object (phase 2): it never acts, but it stands in the way and takes hits.
#pragma once

#include "enemies/Enemy.h"

class CStone : public CEnemy {
public:
    void Init() override;
};
