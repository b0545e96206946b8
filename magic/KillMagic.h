// CKillMagic: "マジックキラー", the enemies' strike that hits twice as hard
// while the player in front still holds a magic. No internal name.
#pragma once

#include "magic/Magic.h"

class CKillMagic : public CMagic {
public:
    explicit CKillMagic(CStatus* caster);
    void Init() override;
    void Update() override;
};
