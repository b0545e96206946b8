// CFloorKeeper: フロアキーパー, a keeper that never walks. Its fall raises
// the player's level and, in the main tower, unlocks three gallery materials.
#pragma once

#include "enemies/Enemy.h"

class CFloorKeeper : public CEnemy {
public:
    void Init() override;
    void Finalize() override;
};
