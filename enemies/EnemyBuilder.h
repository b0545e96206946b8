// CEnemyBuilder: the spawner of the main tower ("敵生成"): once per turn it may
// place an enemy drawn from the floor's row of enemy.csv.
#pragma once

#include "kernel/GameObject.h"
#include "magic/MagicBuilder.h"

class CEnemyBuilder : public CGameObject {
public:
    explicit CEnemyBuilder(CDistribution* distribution) : distribution(distribution) {}
    ~CEnemyBuilder() override { delete distribution; }
    CEnemyBuilder(const CEnemyBuilder&) = delete;
    CEnemyBuilder& operator=(const CEnemyBuilder&) = delete;
    void Update() override;
    CDistribution* distribution;
};
