// CElementTrans: "属性転写", every unit within 5 floors on both sides takes
// the caster's element.
#pragma once

#include "magic/Magic.h"

class CElementTrans : public CMagic {
public:
    explicit CElementTrans(CStatus* caster);
    void Init() override;
    void Update() override;
};
