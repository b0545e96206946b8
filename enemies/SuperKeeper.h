// CSuperKeeper: スーパーキーパー, the stronger keeper, never walking. Its fall
// raises the player's level and, in the main tower, unlocks three gallery
// materials.
#pragma once

#include "enemies/Enemy.h"

class CSuperKeeper : public CEnemy {
public:
    void Init() override;
    void Finalize() override;
};
