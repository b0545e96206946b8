// CTowerFinalize: the tear-down of a tower ("塔ぶっ壊し"): units, tower, battle
// tasks and tower drawing leave; screens and the gallery stay.
#pragma once

#include "kernel/GameObject.h"

class CTowerFinalize : public CGameObject {
public:
    void Init() override;
    void Update() override;
};
