// CElementPurge: "属性解放", every unit with an element within 5 floors on
// both sides takes 3 damage and loses its element.
#pragma once

#include "magic/Magic.h"

class CElementPurge : public CMagic {
public:
    explicit CElementPurge(CStatus* caster);
    void Init() override;
    void Update() override;
};
