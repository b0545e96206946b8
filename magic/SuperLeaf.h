// CSuperLeaf: "乱れ花", 3 leaf damage to every unit on the three floors ahead.
#pragma once

#include "magic/Leaf.h"

class CSuperLeaf : public CLeaf {
public:
    explicit CSuperLeaf(CStatus* caster);
    void Init() override;
};
