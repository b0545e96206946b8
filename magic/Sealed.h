// CSealed: "魔封じの魔法", seals the magic of every opponent within 5 floors
// ahead for 5 turns; statues are passed over.
#pragma once

#include "magic/Magic.h"

class CSealed : public CMagic {
public:
    explicit CSealed(CStatus* caster);
    void Init() override;
    void Update() override;
};
