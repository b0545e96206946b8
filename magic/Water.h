// CWater: "癒しの水", heals the caster by 15. The head of the healing waters.
#pragma once

#include "magic/Magic.h"

class CWater : public CMagic {
public:
    explicit CWater(CStatus* caster);
    void Init() override;
    void Update() override;

protected:
    // Heals the unit on the caster's floor by power and shows the effect;
    // cureAll first clears the caster's four condition counters silently.
    void HealCaster(bool cureAll);
};
