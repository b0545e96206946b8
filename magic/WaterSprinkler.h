// CWaterSprinkler: "スプリンクラー", 4 water damage to the nearest unit of the
// other side within five floors above and to the nearest below; statues are
// passed over.
#pragma once

#include "magic/Magic.h"

class CWaterSprinkler : public CMagic {
public:
    explicit CWaterSprinkler(CStatus* caster);
    void Init() override;
    void Update() override;
};
