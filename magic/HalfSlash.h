// CHalfSlash: "ハーフスラッシュ", the enemies' slash that halves the hit
// points of the nearest opponent within 2 floors, or finishes it off when an
// ordinary blow would. No internal name.
#pragma once

#include "magic/Magic.h"

class CHalfSlash : public CMagic {
public:
    explicit CHalfSlash(CStatus* caster);
    void Init() override;
    void Update() override;
};
