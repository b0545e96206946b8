// CPositionChange: "場所入れ替え", the caster trades floors with the first unit
// within 5 floors ahead, whatever it is.
#pragma once

#include "magic/Magic.h"

class CPositionChange : public CMagic {
public:
    explicit CPositionChange(CStatus* caster);
    void Init() override;
    void Update() override;
};
