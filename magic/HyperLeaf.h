// CHyperLeaf: "花鳥風月", 6 leaf damage to every unit on the four floors ahead.
#pragma once

#include "magic/Leaf.h"

class CHyperLeaf : public CLeaf {
public:
    explicit CHyperLeaf(CStatus* caster);
    void Init() override;
};
