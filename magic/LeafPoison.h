// CLeafPoison: "毒の花粉", poisons every unit of the other side within five
// floors above and below for 10 turns. Statues are spared.
#pragma once

#include "magic/Magic.h"

class CLeafPoison : public CMagic {
public:
    explicit CLeafPoison(CStatus* caster);
    void Init() override;
    void Update() override;
};
