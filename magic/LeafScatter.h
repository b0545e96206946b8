// CLeafScatter: "葉散らし", 2 leaf damage to every unit within two floors
// above and below, whatever the facing. The head of the scatter family,
// whose effect covers the whole range at once.
#pragma once

#include <vector>

#include "magic/Magic.h"

class CLeafScatter : public CMagic {
public:
    explicit CLeafScatter(CStatus* caster);
    void Init() override;
    void Update() override;
    // The family's effect on every floor of the range inside the tower.
    virtual void SpawnEffect();

    // The floors f + i and f - i, i = 1 .. range, in that order, without
    // those outside the tower: where the scatter-like kinds show their effects.
    static std::vector<int> FloorsAround(const CStatus* caster, int range);
};
