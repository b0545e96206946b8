// CLeaf: "落花", 1 leaf damage to every unit on the three floors ahead,
// allies and statues included. The head of the leaf family.
#pragma once

#include "magic/Magic.h"

class CLeaf : public CMagic {
public:
    explicit CLeaf(CStatus* caster);
    void Init() override;
    void Update() override;
    // The family's effect on floor t of the line.
    virtual void SpawnEffect(int t);
};
