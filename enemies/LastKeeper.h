// CLastKeeper: Triumph, the keeper of the top, never walking. Its fall
// opens the door to the top; it gives no level-up.
#pragma once

#include "enemies/Enemy.h"

class CLastKeeper : public CEnemy {
public:
    void Init() override;
    void Finalize() override;
};
