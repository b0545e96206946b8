// CSleep: "おやすみグッナイ", puts the nearest unit of the other side within five
// floors ahead to sleep for 10 turns; statues are passed over.
#pragma once

#include "magic/Magic.h"

class CSleep : public CMagic {
public:
    explicit CSleep(CStatus* caster);
    void Init() override;
    void Update() override;
};
