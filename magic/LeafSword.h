// CLeafSword: "雪月花", 4 leaf damage to every unit within three floors above
// and below, whatever the facing.
#pragma once

#include "magic/LeafScatter.h"

class CLeafSword : public CLeafScatter {
public:
    explicit CLeafSword(CStatus* caster);
    void Init() override;
    void SpawnEffect() override;
};
