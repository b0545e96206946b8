// CMaxHpDrain: "エナジードレイン", the enemies' wail that takes 1 maximum
// hit point from the nearest opponent within 2 floors. No internal name.
#pragma once

#include "magic/Magic.h"

class CMaxHpDrain : public CMagic {
public:
    explicit CMaxHpDrain(CStatus* caster);
    void Init() override;
    void Update() override;
};
