// CNormal: "転移" (internal name "Move"), the caster jumps 3 floors the way
// it faces, when the floor there is free.
#pragma once

#include "magic/Magic.h"

class CNormal : public CMagic {
public:
    explicit CNormal(CStatus* caster);
    void Init() override;
    void Update() override;
};
