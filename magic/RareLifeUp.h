// CRareLifeUp: "超増強", the caster's maximum hit points rise by 5 (up to 100)
// and she is healed in full.
#pragma once

#include "magic/Magic.h"

class CRareLifeUp : public CMagic {
public:
    explicit CRareLifeUp(CStatus* caster);
    void Init() override;
    void Update() override;
};
